#pragma once
#include "world/onfoot/FpsJoystick.h"

namespace dd {

class CharacterController;
class GameObject;

// The move joystick of the walking player, with w/a/s/d on the keyboard: every move goes
// through the character controller, with a steady downward pull as its only gravity.
class AxisFPSMove : public FpsJoystick {
 public:
  static constexpr float kKnobUnitsPerSpeed = 3.5f;  // knob offset / this = metres per second
  static constexpr float kFall = 150;                // downward pull, see update()
  static constexpr float kKeySpeed = 6;              // metres per second per held key

  Ref<GameObject> PlayerObj;
  Ref<GameObject> PlayerDir;  // not used
  Ref<CharacterController> PlayerCC;
  glm::vec3 MoveVector{0};    // not used

  void update() override;
  bool grounded() const { return groundedPlayer_; }

 protected:
  void touched() override;

 private:
  bool groundedPlayer_ = false;
};

}  // namespace dd
