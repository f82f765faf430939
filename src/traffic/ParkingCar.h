#pragma once
#include "engine/core/Component.h"

namespace dd {

// A parked car removes itself once the spawn volume has left it.
class ParkingCar : public Behaviour {
 public:
  void onTriggerExit(Collider& other) override;
};

}  // namespace dd
