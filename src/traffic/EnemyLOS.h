#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class EnemyCar;

// One of an enemy car's two side sensors: whatever enters it says whether that side now
// faces a wall ("mapCollision"). Nothing is done on leaving.
class EnemyLOS : public Behaviour {
 public:
  Ref<EnemyCar> enemyCar;
  bool LOSSide = true;  // true: the left sensor

  void onTriggerEnter(Collider& other) override;
};

}  // namespace dd
