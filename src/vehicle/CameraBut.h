#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class CarPhysUpd;
class GameObject;

// The interior/exterior button: toggles between the interior view (0) and the near chase
// view (1), switching the camera objects and the car's exterior and interior models.
class CameraBut : public Behaviour {
 public:
  // Hidden objects cannot be found by name, so the content hands over both cameras.
  Ref<GameObject> Camera1;  // exterior camera
  Ref<GameObject> Camera2;  // interior camera

  void onPointerClick(const PointerEventData& e) override;

  // Shows the car's cabin in the interior view (0) and its outside in the others.
  static void dressModels(CarPhysUpd& car, int cameraType);
};

}  // namespace dd
