/*
 * Moves a joystick knob with the finger: a press records the rest point and calls touched(), a
 * drag places the knob relative to that point, and a release zeroes its local position. A press
 * has to come before a drag, which measures from JoyTouchPos.
 */
#include "world/onfoot/FpsJoystick.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace dd {

namespace {
constexpr float kMinDragLength = 0.00001f;  // shorter drags have no direction
}

float FpsJoystick::screenPixelsPerUnit() const {
  RectTransform* knob = JoyDir.get();
  const float scale = knob ? knob->layout().canvasScale : 1;
  // Callers divide by this, so a scale of zero or less becomes 1.
  return scale > 0 ? scale : 1;
}

glm::vec2 FpsJoystick::knobInLayout() const {
  RectTransform* knob = JoyDir.get();
  return knob ? knob->worldPosition() / screenPixelsPerUnit() : glm::vec2(0);
}

void FpsJoystick::onPointerDown(const PointerEventData&) {
  JoyTouchPos = knobInLayout();
  touched();
}

void FpsJoystick::onDrag(const PointerEventData& e) {
  const float scale = screenPixelsPerUnit();
  glm::vec2 d = e.position / scale - JoyTouchPos;
  float len = glm::length(d);
  // A drag of (30, 40) is 50 long and gives the direction (0.6, 0.8). With joyRadius 100 the knob
  // moves the full 50, while a drag of 200 stops at 100.
  joyVector = len > kMinDragLength ? d / len : glm::vec2(0);
  if (RectTransform* knob = JoyDir.get())
    knob->setWorldPosition((JoyTouchPos + joyVector * std::min(len, joyRadius)) * scale);
}

void FpsJoystick::onPointerUp(const PointerEventData&) {
  joyVector = {0, 0};
  if (RectTransform* knob = JoyDir.get()) knob->transform().setLocalPosition({0, 0, 0});
}

glm::vec2 FpsJoystick::knobLocal() const {
  RectTransform* knob = JoyDir.get();
  return knob ? glm::vec2(knob->transform().localPosition()) : glm::vec2(0);
}

}  // namespace dd
