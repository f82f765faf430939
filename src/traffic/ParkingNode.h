#pragma once
#include "engine/core/Component.h"

namespace dd {

// A kerb parking spot (a trigger). Each time the spawn volume reaches it, an empty spot of
// type 1 places one parked car from "TRAFFIC" with odds of one in kOdds; a spot is filled
// once a scene, and stays so after its car is gone.
class ParkingNode : public Behaviour {
 public:
  static constexpr int kOdds = 5;
  static constexpr int kHit = 1;  // the draw from 0..kOdds-1 that places a car
  static constexpr int kParkingSpot = 1;

  int typeNode = kParkingSpot;
  bool parked = false;

  void onTriggerEnter(Collider& other) override;
};

}  // namespace dd
