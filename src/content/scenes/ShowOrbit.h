#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd {

// The show camera of the garage and help screens: circles the car slowly, rising and
// falling, looking at it.
class ShowOrbit : public Behaviour {
 public:
  glm::vec3 centre{0};
  float radiusM = 9;
  float heightM = 2.2f;
  float degPerS = 14;
  void lateUpdate() override;

 private:
  float angleDeg_ = 200;
};

}  // namespace dd
