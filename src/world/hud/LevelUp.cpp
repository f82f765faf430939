#include "world/hud/LevelUp.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "state/MainGameState.h"
#include "state/Texts.h"
#include "world/hud/HudText.h"

namespace dd {

void LevelUp::update() {
  MainGameState& g = mainGame(engine());
  double level = g.pl_lvl;
  if (!(kScorePerLevelSquared * level * level < static_cast<double>(g.pl_score))) return;
  g.pl_lvl += 1;
  setText(levelup_t, fillText(tr(engine(), "hud.level_up"), {plainNumber(g.pl_lvl)}));
  if (Animation* a = AnimTextScore.get()) {
    a->stop();  // from the start, even while the last pop still plays
    a->play();
  }
  g.pl_score += 1;
}

}  // namespace dd
