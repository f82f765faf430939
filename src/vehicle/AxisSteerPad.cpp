#include "vehicle/AxisSteerPad.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/RectTransform.h"
#include "state/MainGameState.h"

namespace dd {

void AxisSteerPad::start() { startPos = transform().rotation(); }

void AxisSteerPad::onPointerDown(const PointerEventData&) { held_ = true; }

// The middle of the ring as drawn, wherever the layout put its pivot: a player steers
// around what they see.
glm::vec2 AxisSteerPad::padCenter() const {
  if (auto* rect = gameObject().get<RectTransform>()) {
    const auto corners = rect->worldCorners();
    return (corners[0] + corners[2]) * 0.5f;
  }
  return glm::vec2(transform().position());
}

void AxisSteerPad::onDrag(const PointerEventData& e) {
  dataPos = e.position;
  const glm::vec2 fromCenter = e.position - padCenter();
  angle = glm::degrees(std::atan2(startPos.y + fromCenter.y, startPos.x + fromCenter.x));
  // Straight above the centre is upright; to the right is a quarter turn clockwise.
  angleNew = eulerToQuat({0, 0, angle - 90});
}

void AxisSteerPad::turnTowardTarget(float dt) {
  const glm::quat current = transform().rotation();
  const float remainingDeg =
      glm::degrees(2.0f * std::acos(glm::clamp(std::abs(glm::dot(current, angleNew)), 0.0f, 1.0f)));
  const float maxStep = kMaxTurnDegPerS * dt;
  if (remainingDeg <= maxStep) {
    transform().setRotation(angleNew);
    return;
  }
  transform().setRotation(glm::normalize(glm::slerp(current, angleNew, maxStep / remainingDeg)));
}

void AxisSteerPad::update() {
  const float keyAxis = engine().input().axis("Horizontal");
  if (!held_ && (keyAxis != 0 || showingKeys_)) {
    showKeyTurn(keyAxis);
    return;
  }
  turnTowardTarget(engine().time().deltaTime());
  const float z = wrapAngle360(quatToEuler(transform().rotation()).z);
  f_angle3 = z >= 180 ? 360 - z : -z;
  mainGame(engine()).steerside = f_angle3 / kFullLockDeg;
}

// The axis itself eases in and back, so the picture moves smoothly; steerside stays 0 so
// that the car reads the keys with their own steering rule.
void AxisSteerPad::showKeyTurn(float axis) {
  f_angle3 = axis * kFullLockDeg;
  transform().setRotation(eulerToQuat({0, 0, -f_angle3}));
  angleNew = glm::quat(1, 0, 0, 0);
  mainGame(engine()).steerside = 0;
  showingKeys_ = axis != 0;
}

void AxisSteerPad::onPointerUp(const PointerEventData&) {
  held_ = false;
  angle = 0;
  turnTowardTarget(engine().time().deltaTime());
  angleNew = glm::quat(1, 0, 0, 0);
}

}  // namespace dd
