#pragma once
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"

namespace dd {

class ParticleSystem;

// Two wind streams along the car whose emission grows with speed.
class CarEffects : public Behaviour {
 public:
  Ref<ParticleSystem> carwind_1, carwind_2;
  Curve cur_wind;  // emission against half the speed value

  void update() override;
};

}  // namespace dd
