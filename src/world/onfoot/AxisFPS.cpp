/*
 * Turns the look knob into a pitch that is set outright and a yaw that is added each frame, so a
 * knob held still keeps the pitch but goes on turning the player.
 */
#include "world/onfoot/AxisFPS.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace dd {

void AxisFPS::start() {
  if (GameObject* cam = PlayerCamera.get()) cam->transform().setLocalRotation({1, 0, 0, 0});
}

void AxisFPS::update() {
  RectTransform* knob = JoyDir.get();
  if (!knob) return;
  float dt = engine().time().deltaTime();
  if (GameObject* cam = PlayerCamera.get()) {
    // At knob height 243 the pitch is 243 * -1/9 + 27 = 0 degrees; at 333 it is -10.
    float pitch = knobInLayout().y * kPitchPerPixel + kPitchOffsetDeg;
    cam->transform().setLocalEulerAngles({pitch, cam->transform().localEulerAngles().y, 0});
  }
  if (GameObject* yaw = PlayerDir.get())
    yaw->transform().rotate({0, knobLocal().x * kYawRate * dt, 0}, Space::Self);
}

}  // namespace dd
