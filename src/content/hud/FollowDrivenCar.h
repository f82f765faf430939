#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd {

// Keeps its object over whichever car is driven now (the active "MainCar"), at an offset
// in world axes; its rotation stays as set. The minimap camera and the guidance arrow ride
// on it.
class FollowDrivenCar : public Behaviour {
 public:
  glm::vec3 offset{0};
  void lateUpdate() override;
};

}  // namespace dd
