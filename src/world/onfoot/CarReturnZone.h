#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// A zone that offers a button while the player's car stands in it.
class CarReturnZone : public Behaviour {
 public:
  Ref<GameObject> but_plcarin;

  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

}  // namespace dd
