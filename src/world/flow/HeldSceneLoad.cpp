/*
 * Starts a scene load with activation held back, then lets tick release it once the timer has
 * passed the minimum.
 */
#include "world/flow/HeldSceneLoad.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace dd {

void HeldSceneLoad::begin(Engine& engine, int buildIndex) {
  load_ = engine.scenes().loadAsync(buildIndex);
  load_->allowSceneActivation = false;
}

void HeldSceneLoad::tick(float dt, float minSeconds) {
  sceneLoadingTimer += dt;
  if (sceneLoadingTimer > minSeconds && load_) load_->allowSceneActivation = true;
}

float HeldSceneLoad::progress(float minSeconds) const {
  float waited = minSeconds > 0 ? std::min(1.0f, sceneLoadingTimer / minSeconds) : 1.0f;
  // A load progress of 0.9 already reads as full, so 0.45 gives 0.5.
  float loaded = load_ ? std::min(1.0f, load_->progress() / 0.9f) : 0.0f;
  return std::min(waited, loaded);
}

}  // namespace dd
