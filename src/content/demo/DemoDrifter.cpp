#include "content/demo/DemoDrifter.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Effects.h"

namespace dd {

void DemoDrifter::update() {
  angle_ += speedRadPerS * engine().time().deltaTime();
  // A wobbling radius gives the marks the look of a drift rather than a compass circle.
  const float r = radius * (1 + 0.15f * std::sin(angle_ * 3));
  transform().setPosition(centre + glm::vec3(std::cos(angle_) * r, 0, std::sin(angle_) * r));
  if (auto* trail = gameObject().get<TrailRenderer>()) trail->emitting = std::sin(angle_ * 2) > -0.6f;
}

}  // namespace dd
