#include "world/hud/DebugScGameBut.h"

#include "engine/core/Engine.h"
#include "state/MainGameState.h"
#include "state/carshopGUI.h"
#include "world/hud/GameGUI.h"

namespace dd {

namespace {
constexpr float kLevelScore = 2870000;
constexpr int kOpenedCars[] = {1, 2, 3, 4, 5, 6, 7, 11, 12, 20, 21, 22, 29, 39, 45, 46, 47, 48,
                               51, 55};
}  // namespace

void DebugScGameBut::start() {
  if (GameObject* holder = engine().find("MainGame")) CarShop = holder->get<carshopGUI>();
}

void DebugScGameBut::GetLevelScore() {
  mainGame(engine()).pl_score = kLevelScore;
  // The HUD's running score is copied into pl_score every frame; without this the score
  // would be gone again before the next frame.
  if (GameObject* hud = engine().find("GAMEGUI"))
    if (auto* gui = hud->get<GameGUI>()) gui->drivescore = kLevelScore;
}

void DebugScGameBut::BuyKeys() {
  MainGameState& g = mainGame(engine());
  g.pl_keys_2 += 11;
  g.pl_keys_3 += 7;
  g.pl_keys_4 += 13;
  g.pl_repair += 18;
}

void DebugScGameBut::BuyMnoey() { mainGame(engine()).pl_money += 4512200; }

void DebugScGameBut::OpenCars() {
  carshopGUI* shop = CarShop.get();
  if (!shop) return;
  for (int car : kOpenedCars)
    if (car < static_cast<int>(shop->CarsOpened.size())) shop->CarsOpened[static_cast<size_t>(car)] = 1;
}

}  // namespace dd
