#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd {

// Makes a standing street post (a lamp post) a knock-over prop once the world runs: its round
// static collider gives way to a light body, asleep until a car hits it, so that the car
// knocks it over and drives on instead of stopping dead. The body is taken on the post's first
// frame: one built with the city in the scene's build is not hit by the car (the cause is
// still open in the physics back end), one added to a running scene is.
class FallingPost : public Behaviour {
 public:
  float massKg = 120;
  glm::vec3 sizeM{0.24f, 8, 0.24f};  // the body's box, standing on the post's foot

  void start() override;
};

}  // namespace dd
