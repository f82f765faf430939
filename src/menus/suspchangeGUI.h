#pragma once
#include "engine/core/Component.h"

namespace dd {

// Relays of the tuning panels: on the lift slider, its value to the suspension; on the wheel
// paint part selectors, which part is painted next.
class suspchangeGUI : public Behaviour {
 public:
  void SuspensionChange();
  void WHColorTypeChange(int typeColor);
};

}  // namespace dd
