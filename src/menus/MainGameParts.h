#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace dd {

// A component of the persistent "MainGame" object, or null when there is none.
template <class T>
T* onMainGame(Engine& engine) {
  GameObject* holder = engine.find("MainGame");
  return holder ? holder->get<T>() : nullptr;
}

}  // namespace dd
