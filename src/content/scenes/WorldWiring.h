#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class CarSponer;

// Runs right after the world controller has spawned the car: points the spawn volume at it.
class WorldWiring : public Behaviour {
 public:
  Ref<CarSponer> spawnVolume;
  void start() override;
};

}  // namespace dd
