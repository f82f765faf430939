#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd {

// The intro movie's camera: circles a point slowly, rising and falling, looking at it.
class IntroOrbit : public Behaviour {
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
