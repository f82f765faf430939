#include "world/hud/LevelUp.h"

#include "engine/core/Engine.h"
#include "state/MainGameState.h"
#include "world/hud/HudText.h"
#include "world/hud/PopAnimation.h"

namespace dd {

void LevelUp::update() {
  MainGameState& g = mainGame(engine());
  double level = g.pl_lvl;
  if (!(kScorePerLevelSquared * level * level < static_cast<double>(g.pl_score))) return;
  g.pl_lvl += 1;
  setText(levelup_t, "LEVEL UP " + plainNumber(g.pl_lvl));
  if (PopAnimation* a = AnimTextScore.get()) a->Play();
  g.pl_score += 1;
}

}  // namespace dd
