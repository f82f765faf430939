#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "world/onfoot/DoorSound.h"

namespace dd {

class GameObject;
class cameraResetPLGUI;

// The leave-car button: the player gets out and walks.
class CarEnterBut : public Behaviour {
 public:
  Ref<GameObject> PlayerGUI;  // the on-foot controls
  Ref<GameObject> MainGUI;    // the driving panel
  Ref<GameObject> PlObject;   // the walking player
  Ref<cameraResetPLGUI> plcamera;
  DoorSound door;             // asGUI and closeDoor

  void onPointerClick(const PointerEventData& e) override;
  void Click();
};

}  // namespace dd
