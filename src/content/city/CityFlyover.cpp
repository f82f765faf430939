/*
 * Each frame this advances a distance along a polyline by speed and frame time, wraps it to zero
 * near the end, and derives an eye point and a look target from it.
 */
#include "content/city/CityFlyover.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace dd::city {

float CityFlyover::lengthM() const {
  float total = 0;
  for (size_t i = 1; i < path.size(); ++i) total += glm::distance(path[i - 1], path[i]);
  return total;
}

glm::vec3 CityFlyover::pointAt(float alongM) const {
  if (path.empty()) return glm::vec3(0);
  for (size_t i = 1; i < path.size(); ++i) {
    float seg = glm::distance(path[i - 1], path[i]);
    // alongM is what the earlier segments left over: with segments of 40 and 60, 55 becomes 15, a
    // quarter of the second.
    if (alongM <= seg && seg > 0) return glm::mix(path[i - 1], path[i], alongM / seg);
    alongM -= seg;
  }
  return path.back();
}

void CityFlyover::update() {
  alongM_ += speedMs * engine().time().deltaTime();
  // Round again from the start once the line (less the look-ahead) is flown.
  if (alongM_ > std::max(0.0f, lengthM() - lookAheadM)) alongM_ = 0;
  place();
}

void CityFlyover::place() {
  if (path.size() < 2) return;
  glm::vec3 eye = pointAt(alongM_) + glm::vec3(0, heightM, 0);
  glm::vec3 target = pointAt(alongM_ + lookAheadM) + glm::vec3(0, lookHeightM, 0);
  transform().setPosition(eye);
  if (glm::distance(eye, target) > 0.1f) transform().lookAt(target);
}

}  // namespace dd::city
