#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class TrafficCar;

// The part of a traffic car that meets its route's nodes and the spawn volume: a node
// entered sets the car's next target; the volume leaving removes the car and frees the node
// that spawned it.
class TrafficColl : public Behaviour {
 public:
  Ref<TrafficCar> CarPhys;

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

}  // namespace dd
