#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

// The start zone of a parked mission car. While the walking player stands in it, the car's
// mission data goes into the world state and the HUD offers the start while the car stands
// still and is not ruined; leaving hides the offer.
class MTriggerStart : public Behaviour {
 public:
  static constexpr float kStillSpeed = 2;  // carSpeed below which the start is offered
  // A hide of the mission cars waits this long after the player's last step in a zone.
  static constexpr double kPresenceHoldS = 0.1;

  Ref<GameObject> mainCar;         // holds Mission_MainCar
  Ref<GameObject> mainCar_parent;  // holds MCarParkNum

  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

}  // namespace dd
