#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace dd {

// The account panel: on its creation it takes today's date and runs the calendar day check
// (DailyCheck), which stores the date in datePlay for the next save.
class accountGUI : public Behaviour {
 public:
  int64_t datetoday = 0;  // today's date (midnight, local), as the save stores dates
  void awake() override;
};

}  // namespace dd
