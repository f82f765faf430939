/*
 * Advances an angle with time and places its object at that point of a circle round the centre,
 * aimed slightly above it.
 */
#include "content/scenes/ShowOrbit.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"

namespace dd {

void ShowOrbit::lateUpdate() {
  angleDeg_ += degPerS * engine().time().deltaTime();
  float a = glm::radians(angleDeg_);
  // Half the angle makes one rise and fall last two laps, about 51 s at 14 degrees per second.
  float bob = 0.6f * std::sin(a * 0.5f);
  glm::vec3 eye = centre + glm::vec3(std::sin(a) * radiusM, heightM + bob, std::cos(a) * radiusM);
  transform().setPosition(eye);
  transform().lookAt(centre + glm::vec3(0, 0.8f, 0));
}

}  // namespace dd
