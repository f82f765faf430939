#include "world/onfoot/FpsJoystick.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace dd {

namespace {
constexpr float kMinDragLength = 0.00001f;  // shorter drags have no direction
}

void FpsJoystick::onPointerDown(const PointerEventData&) {
  if (RectTransform* knob = JoyDir.get()) JoyTouchPos = knob->worldPosition();
  touched();
}

void FpsJoystick::onDrag(const PointerEventData& e) {
  glm::vec2 d = e.position - JoyTouchPos;
  float len = glm::length(d);
  joyVector = len > kMinDragLength ? d / len : glm::vec2(0);
  if (RectTransform* knob = JoyDir.get())
    knob->setWorldPosition(JoyTouchPos + joyVector * std::min(len, joyRadius));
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
