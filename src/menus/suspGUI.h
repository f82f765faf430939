#pragma once
#include "engine/core/Component.h"

namespace dd {

// The suspension of the car on show, on "MainGame": the lift raises the body and leans the
// wheels, the width moves all four wheels out (or in) from the stock track.
class suspGUI : public Behaviour {
 public:
  float susplift = 0;  // the lift being set, metres

  void ChangeSuspType();
  void ChangeSuspWide(float suspwide);
};

}  // namespace dd
