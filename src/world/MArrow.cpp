#include "world/MArrow.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"

namespace dd {

namespace {
constexpr float kMinDirection = 1e-4f;  // metres; closer than this there is no direction
}

void MArrow::update() {
  GameObject* dest = DestZone.get();
  if (!dest) return;
  glm::vec3 to = dest->transform().position() - transform().position();
  to.y = 0;
  if (glm::length(to) < kMinDirection) return;
  // Our convention looks along +z, glm's quatLookAt along -z.
  glm::quat target = glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0));
  float t = glm::clamp(kTurnRate * engine().time().deltaTime(), 0.0f, 1.0f);
  transform().setRotation(glm::slerp(transform().rotation(), target, t));
}

}  // namespace dd
