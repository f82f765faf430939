#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// Keeps the "CarSpowner" volume (which wakes and clears traffic and parked cars) on the
// player's car; its rotation stays as it is.
class CarSponer : public Behaviour {
 public:
  Ref<GameObject> carPL;

  void update() override;
};

}  // namespace dd
