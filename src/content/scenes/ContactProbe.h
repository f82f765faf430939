#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd {

// Remembers the last solid contact of the object it sits on: what was hit and how hard, so
// that the autopilot's record can say where a crash happened and against what.
class ContactProbe : public Behaviour {
 public:
  std::string lastName;         // the other object's name ("CityWalls", a traffic car, ...)
  std::string lastTag;          // and its tag ("mapCollision", "collisionTraf", ...)
  float lastImpactMs = 0;       // relative speed at first contact
  double lastContactTime = -1;  // scaled seconds, -1 before the first contact

  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace dd
