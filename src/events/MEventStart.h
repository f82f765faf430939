#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// The HUD's start-event button: a click while the car stands in a package delivery spot in
// free ride starts the run (message, time limit, destination shown, world phase 3). Outside
// free ride the button hides itself, so that it can never start a run on top of a mission.
class MEventStart : public Behaviour {
 public:
  static constexpr int kDeliveryEvent = 1;

  Ref<GameObject> GameSC;   // the world controller's object
  Ref<GameObject> GameGUI;  // the HUD's object

  void update() override;
  void onPointerClick(const PointerEventData& e) override;
  // What a click does.
  void startEvent();
};

}  // namespace dd
