#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

// The owned car on show in the garage, on "MAINMENU" next to mainGUI: built at this
// component's pose and dressed as owned (paint, wheels, wheel paints, lift; the width waits
// for the suspension panel).
class carsgarageGUI : public Behaviour {
 public:
  Ref<GameObject> spownCar;  // the car on show

  void spownCarGarage();
  void deletecarGarage();

 private:
  void reportBadNumbers();
};

}  // namespace dd
