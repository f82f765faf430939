#pragma once
#include "engine/core/Component.h"

namespace dd {

// Walks its object with w/a/s/d while the player is on foot: a plain move, no collisions.
class PlayerMover : public Behaviour {
 public:
  float speed = 6;  // metres per second

  void update() override;
};

}  // namespace dd
