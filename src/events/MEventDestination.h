#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerPresence.h"

namespace dd {

class GameGUI;
class GameObject;

// An event's destination: the car's scoring trigger arriving while this is the running
// event's destination shows the success message, and two seconds later the reward panel
// (one reward per arrival); the event ends and the zone hides itself.
class MEventDestination : public Behaviour {
 public:
  static constexpr float kClosingS = 2;  // from arrival to the reward panel

  Ref<GameGUI> GameGUIRef;
  bool zoneEntered = false;
  Ref<GameObject> event_rlt;  // the reward panel (MEventRLT)
  float guiTimer = 0;
  float guiTimerF = 0;

  void update() override;
  void onDisable() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  bool isCurrentRun() const;
  void arrive();
  void finish();
  TriggerPresence car_;
};

}  // namespace dd
