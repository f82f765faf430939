#pragma once
#include <glm/gtc/quaternion.hpp>

#include "world/onfoot/FpsJoystick.h"

namespace dd {

class GameObject;

// The look joystick of the walking player: the knob's height on the overlay sets the
// camera's pitch, its sideways offset turns the player.
class AxisFPS : public FpsJoystick {
 public:
  static constexpr float kPitchPerPixel = -1.0f / 9;  // degrees of pitch per layout unit of knob height
  static constexpr float kPitchOffsetDeg = 27;        // pitch at knob height 0
  static constexpr float kYawRate = 6;                // degrees per second per knob unit

  Ref<GameObject> PlayerCamera;  // pitch
  Ref<GameObject> PlayerDir;     // yaw
  glm::quat currentDir{1, 0, 0, 0};

  void start() override;
  void update() override;

 protected:
  void touched() override { CamTouchPos = glm::vec3(0); }
};

}  // namespace dd
