#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace dd {

// Test scenes that open the world at a mission moment, to look at it (--scene NAME with
// --screenshot): "missions-car" behind a parked car, "missions-rare" behind a rare one,
// "missions-device" at a car with its code device half cracked, "missions-result" just
// after a perfect delivery, "missions-garage" at a garage door rolling up. The mission cars
// stay out whatever the connection says.
class MissionStage : public Behaviour {
 public:
  std::string moment;
  void update() override;

 private:
  static constexpr int kWalkerFrame = 4;
  void setUp();
  void placeWalker();
  void stepDevice();
  int frame_ = 0;
  Ref<GameObject> stageCar_;
  Ref<GameObject> stageDoor_;
  int typedSlots_ = 0;
  int pressedDigit_ = -1;
};

std::vector<SceneDef> missionTestScenes();

}  // namespace dd
