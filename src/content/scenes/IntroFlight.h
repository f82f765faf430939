#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd {

// The intro movie's camera: flies low along a road through the city, looking ahead down
// the street, round and round.
class IntroFlight : public Behaviour {
 public:
  std::vector<glm::vec3> path;  // a lane line, start to end
  float speedMs = 42;
  float heightM = 24;
  float lookAheadM = 90;
  float lookDropM = 14;  // the view aims this far below the camera's height

  void lateUpdate() override;

 private:
  glm::vec3 pointAt(float distanceM) const;
  float flownM_ = 0;
  float lengthM_ = -1;
};

}  // namespace dd
