/*
 * Flies a camera at constant speed along a polyline, jumping from its end to its start, and aims
 * it at a lower point further along.
 */
#include "content/scenes/IntroFlight.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace dd {

glm::vec3 IntroFlight::pointAt(float d) const {
  d = std::fmod(d, lengthM_);
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    float segment = glm::distance(path[i], path[i + 1]);
    if (d <= segment && segment > 0) return glm::mix(path[i], path[i + 1], d / segment);
    d -= segment;
  }
  // Reached when rounding leaves d just past the last segment.
  return path.back();
}

void IntroFlight::lateUpdate() {
  if (path.size() < 2) return;
  if (lengthM_ < 0) {
    // Measured once, so path must be complete before the first lateUpdate.
    lengthM_ = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) lengthM_ += glm::distance(path[i], path[i + 1]);
  }
  if (lengthM_ <= lookAheadM) return;
  flownM_ += speedMs * engine().time().deltaTime();
  glm::vec3 eye = pointAt(flownM_) + glm::vec3(0, heightM, 0);
  glm::vec3 ahead = pointAt(flownM_ + lookAheadM) + glm::vec3(0, heightM - lookDropM, 0);
  transform().setPosition(eye);
  transform().lookAt(ahead);
}

}  // namespace dd
