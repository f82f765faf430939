/*
 * Adds a turn to the wheel's local rotation; multiplying on the right applies it about the wheel's
 * own axis.
 */
#include "traffic/WheelSpin.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace dd {

void spinWheel(GameObject* wheel, float degrees) {
  if (!wheel) return;
  Transform& t = wheel->transform();
  t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), kRight));
}

}  // namespace dd
