#pragma once
#include "engine/core/Component.h"

namespace dd {

// On the root of every mission car: the park number its spot handed over, which picks the
// mission's time limit when the car is started.
class MCarParkNum : public Behaviour {
 public:
  int ParkMNum = 0;
};

}  // namespace dd
