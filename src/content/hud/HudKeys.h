#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class CameraBut;
class CarEnterBut;
class CarReset;
class CarReturnBut;
class FullMapView;
class GameGUI;
class PuaseBut;

// The world HUD's keys, each doing what its button does: pause and resume, the map, the
// camera views (near, far, inside, round again), getting out and back in, resetting the car.
// It also keeps the pause and map buttons up while the player drives or walks, and down
// while neither panel shows (paused, the map open, a result on screen).
class HudKeys : public Behaviour {
 public:
  Ref<GameObject> drivingPanel;
  Ref<GameObject> walkingPanel;
  Ref<GameObject> topButtons;  // pause and map
  Ref<PuaseBut> pause;
  Ref<FullMapView> map;
  Ref<GameGUI> gui;
  Ref<CameraBut> interior;
  Ref<CarEnterBut> getOut;
  Ref<CarReturnBut> getIn;
  Ref<CarReset> reset;

  void update() override;

 private:
  void nextView();
  void getOutOrIn();
};

}  // namespace dd
