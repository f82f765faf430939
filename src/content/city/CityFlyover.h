#pragma once
// A camera that glides along a road line at a fixed height, looking ahead and a little down:
// the city test scenes use it to show a street as a driver approaching it would see it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd::city {

class CityFlyover : public Behaviour {
 public:
  std::vector<glm::vec3> path;  // the road line to follow
  float speedMs = 30;
  float heightM = 14;           // above the road
  float lookAheadM = 90;        // the point it looks at, along the road ...
  float lookHeightM = 2;        // ... and above it

  void start() override { place(); }
  void update() override;

 private:
  void place();
  glm::vec3 pointAt(float alongM) const;
  float lengthM() const;

  float alongM_ = 0;
};

}  // namespace dd::city
