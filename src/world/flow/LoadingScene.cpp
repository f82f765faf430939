/*
 * Chooses the next scene once, at start, from the numScene left by the previous one, and then
 * counts time each frame until the held load may activate.
 */
#include "world/flow/LoadingScene.h"

#include "engine/core/Engine.h"
#include "state/GameConstants.h"
#include "state/MainGameState.h"
#include "state/SaveSystem.h"

namespace dd {

void LoadingScene::start() {
  Engine& e = engine();
  int from = mainGame(e).numScene;
  load_.sceneLoadingTimer = 0;
  // The early return skips the save below, so coming from the garage saves nothing here.
  if (from == NumScene::Garage) {
    load_.begin(e, BuildIndex::World);
    return;
  }
  // An unexpected origin is only logged; it then takes the garage path, save included.
  if (from != NumScene::Start && from != NumScene::World)
    e.log().warn("flow", "loading screen reached from scene " + std::to_string(from) +
                             "; going to the garage");
  if (GameObject* holder = e.find("MainGame"))
    if (auto* save = holder->get<SaveSystem>()) save->SaveGame();
  load_.begin(e, BuildIndex::Garage);
}

void LoadingScene::update() {
  load_.tick(engine().time().deltaTime(), kMinShownS);
  if (GameObject* m = nonetMessage.get()) m->setActive(false);
  if (GameObject* i = nonetIco.get()) i->setActive(true);
}

}  // namespace dd
