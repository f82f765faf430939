#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd {

// Circles around a point leaving skid marks: the trail renderer's show case.
class DemoDrifter : public Behaviour {
 public:
  glm::vec3 centre{0};
  float radius = 6;
  float speedRadPerS = 0.9f;
  void update() override;

 private:
  float angle_ = 0;
};

}  // namespace dd
