#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerPresence.h"

namespace dd {

class GameObject;

// An event spot: a car standing in it (in free ride) is offered the spot's event; the HUD's
// start button shows and the world state holds the kind, the time limit, the destination
// and the respawn point until the car leaves. The floating icon turns to the camera.
class MEvent : public Behaviour {
 public:
  Ref<GameObject> gameCamera1, gameCamera2;
  Ref<GameObject> eventIco;
  Ref<GameObject> mainGame, gameSC;
  int typeEvent = 1;        // 1 package delivery, the only kind that starts
  int numTimerEvent = 120;  // seconds allowed
  Ref<GameObject> DestZone;
  Ref<GameObject> eventSpownPos;
  Ref<GameObject> eventGuiIco;  // the HUD's start button

  void start() override;
  void update() override;
  void onDisable() override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  void withdrawOffer();
  TriggerPresence car_;
};

}  // namespace dd
