#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// On the car beside its physics component: while the player walks, the car falls silent
// and stops being driven; back in the world's driving view it comes alive again. In other
// scenes (the garage display) it leaves the car as it is.
class ChangeCar : public Behaviour {
 public:

  Ref<GameObject> SoundGR;

  void start() override;
  void update() override;
};

}  // namespace dd
