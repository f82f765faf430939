#pragma once
#include "engine/core/Component.h"

namespace dd {

// Blinks the mesh renderer on its object: dark for the first half of each cycle of
// 2 / flashing seconds, lit for the second.
class FlashingLights : public Behaviour {
 public:
  float f_time = 0;    // phase in the blink cycle
  float flashing = 1;  // cycle speed

  void update() override;
};

}  // namespace dd
