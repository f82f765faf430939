#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dd {

// Where the player is with respect to the mission cars, written by the missions' start zones
// and code device: the car the player is at is never hidden under them.
struct MissionCarPresence {
  double playerAtCarUntil = -1;  // game time until which the walker counts as at a car
  bool deviceOpen = false;
};

// In the world scene: hides the mission cars and shows the offline message when the
// connectivity check turns to offline, and the reverse when it turns to online. It acts on
// changes only (the scene's own state counts as applied at start) and waits while a key
// mission has been pre-started. A hide also waits while the player is at a car (in its
// start zone or at its code device). With the player's offline-missions choice the cars
// stay while offline and an icon says so instead of the message.
class NoConnection : public Behaviour {
 public:
  Ref<GameObject> missonCars;    // the group holding the mission cars
  Ref<GameObject> nonetMessage;  // "the device is offline"
  Ref<GameObject> nonetIco;      // shown while online
  bool previousBoolValue = false;
  bool offlineMissions = false;
  Ref<GameObject> offlineMissionsIco;  // "offline missions", shown while offline with the choice

  void start() override;
  void update() override;
};

}  // namespace dd
