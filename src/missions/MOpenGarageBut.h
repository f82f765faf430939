#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

// The HUD's garage door button: opens the door it was last bound to.
class MOpenGarageBut : public Behaviour {
 public:
  Ref<GameObject> GarageDoor;
  void onPointerClick(const PointerEventData& e) override;
  void Click();
};

}  // namespace dd
