/*
 * Turns contacts with the trigger into HUD changes. Traffic is judged on leaving, when carCollided
 * can tell whether the pass stayed clear, and pays through award. For the walking player, staying
 * inside keeps the return button on and leaving turns it off.
 */
#include "world/ScoreZone.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "state/MainGameState.h"
#include "world/Game.h"
#include "world/hud/GameGUI.h"

namespace dd {

namespace {

void showReturnButton(Engine& engine, bool on) {
  GameObject* sc = engine.find("GameSC");
  Game* game = sc ? sc->get<Game>() : nullptr;
  if (game)
    if (GameObject* b = game->ReturnCarBut.get()) b->setActive(on);
}

}  // namespace

void ScoreZone::award(Engine& engine, int bonus) {
  GameObject* hudObject = engine.find("GAMEGUI");
  GameGUI* hud = hudObject ? hudObject->get<GameGUI>() : nullptr;
  // The running score lives on the HUD, so without one the bonus is dropped.
  if (!hud) return;
  hud->drivescore += static_cast<float>(bonus);
  if (Text* t = hud->BonusText.get()) t->text = "+" + std::to_string(bonus);
  if (Animator* a = hud->AnimTextScore.get()) {
    a->setEnabled(true);
    a->play(kBonusState, 0);
  }
}

void ScoreZone::onTriggerExit(Collider& other) {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  GameObject& o = other.gameObject();
  if (!g.carCollided && o.tag() == "collisionTraf") {
    if (g.carSpeed > kFastPassSpeed)
      award(e, static_cast<int>(std::floor(g.carSpeed * kFastPassFactor)));
    // Both bonuses can be paid for one pass: drifting at 200 pays 600 and then 2400. The score
    // gains 3000, while the text ends up showing +2400.
    if (g.carSpeed > kDriftPassSpeed && g.drift)
      award(e, static_cast<int>(std::floor(g.carSpeed * kDriftPassFactor)));
  }
  if (o.name() == "PLAYER") showReturnButton(e, false);
}

void ScoreZone::onTriggerStay(Collider& other) {
  if (other.gameObject().name() == "PLAYER") showReturnButton(engine(), true);
}

}  // namespace dd
