#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// The driver's hands: they hang from the driver, so they show and hide with him, and follow
// the steering wheel's turn each frame, so they stay on its rim. The wheel and the driver
// share a parent.
class HandsOnWheel : public Behaviour {
 public:
  Ref<GameObject> wheel;

  void lateUpdate() override;
};

}  // namespace dd
