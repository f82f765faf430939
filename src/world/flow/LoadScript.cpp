/*
 * Has the SaveSystem on the "MainGame" object load the game at start; without either it does
 * nothing.
 */
#include "world/flow/LoadScript.h"

#include "engine/core/Engine.h"
#include "state/SaveSystem.h"

namespace dd {

void LoadScript::start() {
  if (GameObject* holder = engine().find("MainGame"))
    if (auto* save = holder->get<SaveSystem>()) save->LoadGame();
}

}  // namespace dd
