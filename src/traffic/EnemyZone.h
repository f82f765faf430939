#pragma once
#include "engine/core/Component.h"

namespace dd {

// A zone that wakes every enemy car ("enemyCar") that comes into it.
class EnemyZone : public Behaviour {
 public:
  void onTriggerEnter(Collider& other) override;
};

}  // namespace dd
