#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// Straightens the on-foot camera when the player gets out of the car.
class cameraResetPLGUI : public Behaviour {
 public:
  Ref<GameObject> PlCameraObj;  // the on-foot camera

  void resetPLCam();
};

}  // namespace dd
