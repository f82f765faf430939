#pragma once
#include "engine/core/Component.h"

namespace dd {

// A barrier across a road into a closed district: it stands until the player's level
// reaches lvlopen, then leaves for the rest of this visit of the world.
class CityClosed : public Behaviour {
 public:
  int lvlopen = 5;  // set by the city content per barrier

  void update() override;
};

}  // namespace dd
