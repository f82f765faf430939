#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class CarSponer;
class GameObject;
class MArrow;

// Scene glue of the world: right after the world controller has spawned the car it points
// the spawn volume at it, and each frame at whichever car is driven then; the guidance
// arrow shows only while it has somewhere to point (a mission or an event).
class WorldWiring : public Behaviour {
 public:
  Ref<CarSponer> spawnVolume;
  Ref<GameObject> arrowHolder;
  Ref<MArrow> arrow;
  void start() override;
  void update() override;
};

}  // namespace dd
