#pragma once
#include "engine/core/Component.h"

namespace dd {

// A blinking lamp: its own mesh is lit for the first second of every two.
class TrafLights : public Behaviour {
 public:
  static constexpr float kLitS = 1;
  static constexpr float kPeriodS = 2;

  float crossCount = 0;

  void update() override;
};

}  // namespace dd
