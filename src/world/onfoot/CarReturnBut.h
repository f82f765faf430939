#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "world/onfoot/DoorSound.h"

namespace dd {

class GameObject;

// The back-into-the-car button, offered while the walking player stands in the car's zone.
class CarReturnBut : public Behaviour {
 public:
  Ref<GameObject> PlayerGUI, MainGUI;
  Ref<GameObject> but_carin;                      // start-mission button
  Ref<GameObject> but_garageopen, gdoor_error2_t;  // garage door button and its refusal
  DoorSound door;

  void onPointerClick(const PointerEventData& e) override;
  void Click();
};

}  // namespace dd
