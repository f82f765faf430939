#pragma once
#include "engine/core/Component.h"

namespace dd {

// On a result panel (the mission result, the reward box): closes it after 6 seconds shown.
// The mission result's pictures and texts are the HUD's to fill.
class MMissionRLT : public Behaviour {
 public:
  static constexpr float kShownS = 6;
  float timerOff = 0;
  void update() override;
};

}  // namespace dd
