/*
 * Loads the save, begins the held load of the loading screen and leaves Start in numScene, from
 * which LoadingScene chooses the garage.
 */
#include "world/flow/StarScene.h"

#include "engine/core/Engine.h"
#include "state/GameConstants.h"
#include "state/MainGameState.h"
#include "state/SaveSystem.h"

namespace dd {

void StarScene::start() {
  Engine& e = engine();
  if (GameObject* holder = e.find("MainGame"))
    if (auto* save = holder->get<SaveSystem>()) save->LoadGame();
  load_.begin(e, BuildIndex::Loading);
  // Set after LoadGame, so numScene ends as Start whatever loading does to the state.
  mainGame(e).numScene = NumScene::Start;
}

void StarScene::update() { load_.tick(engine().time().deltaTime(), kMinShownS); }

}  // namespace dd
