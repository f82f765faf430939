#pragma once
#include "engine/core/Component.h"

namespace dd {

// Keeps the interior camera at the driver's eyes of whichever car answers to "MainCar",
// after the car has moved this frame.
class SeatCamera : public Behaviour {
 public:
  void lateUpdate() override;
};

}  // namespace dd
