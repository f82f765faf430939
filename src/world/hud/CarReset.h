#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd {

// Puts a stuck driven car back on the road: on the nearest lane, facing along it, at rest.
// Not while walking, and not while a delivery closes (the destination holds the car then).
class CarReset : public Behaviour {
 public:
  // The road network's nearest lane to a point: a point on the lane and its direction of
  // travel; false when there is no road. Set by the scene.
  std::function<bool(const glm::vec3& near, glm::vec3& lanePoint, glm::vec3& laneForward)> nearestLane;

  bool available() const;
  // Returns whether the car was moved.
  bool Reset();
};

}  // namespace dd
