/*
 * Shows the player's saved numbers every frame and starts the game from the play button. Play only
 * schedules playNow after the wait; playNow then checks for a car, saves, and picks the scene to
 * load.
 */
#include "content/hud/GarageStandIn.h"

#include "engine/core/Engine.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "state/MainGame.h"
#include "state/GameConstants.h"
#include "state/MainGameState.h"
#include "state/SaveSystem.h"
#include "state/Texts.h"
#include "world/hud/HudText.h"

namespace dd {

void GarageStandIn::start() { mainGame(engine()).numScene = NumScene::Garage; }

void GarageStandIn::update() {
  MainGameState& g = mainGame(engine());
  setText(money_t, formatN0(g.pl_money));
  setText(score_t, formatN0(g.pl_score));
  setText(level_t, plainNumber(g.pl_lvl));
  setText(car_t, g.carnum <= 0 ? tr(engine(), "garage.no_car")
                                : fillText(tr(engine(), "garage.car_number"), {std::to_string(g.carnum)}));
}

void GarageStandIn::Play() {
  engine().routines().after(gameObject(), kMenuWaitS, [this] { playNow(); });
}

void GarageStandIn::playNow() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  // The car is checked after the wait, so carnum counts as it stands then; without one nothing is
  // saved or loaded.
  if (g.carnum == 0) {
    if (Text* t = noCar_t.get()) t->gameObject().setActive(true);
    return;
  }
  if (GameObject* holder = e.find("MainGame"))
    if (auto* save = holder->get<SaveSystem>()) save->SaveGame();
  // An empty helpfunc counts the same as a zero first entry: help comes first.
  bool helpShown = !g.helpfunc.empty() && g.helpfunc[0] != 0;
  if (!helpShown)
    e.scenes().load(BuildIndex::Help);
  else
    MainGame::LoadFreeRideScene(e);
}

}  // namespace dd
