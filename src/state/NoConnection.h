#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dd {

// In the world scene: hides the mission cars and shows the offline message when the
// connectivity check turns to offline, and the reverse when it turns to online. It acts on
// changes only (the scene's own state counts as applied at start) and waits while a key
// mission has been pre-started.
class NoConnection : public Behaviour {
 public:
  Ref<GameObject> missonCars;    // the group holding the mission cars
  Ref<GameObject> nonetMessage;  // "the device is offline"
  Ref<GameObject> nonetIco;      // shown while online
  bool previousBoolValue = false;

  void start() override;
  void update() override;
};

}  // namespace dd
