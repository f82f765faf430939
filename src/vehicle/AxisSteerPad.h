#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace dd {

// The steering wheel pad: dragging around its centre turns it (at most 500 degrees a
// second), and its clockwise turn over 120 degrees is the steering; released, it swings
// back upright. While no finger holds it, it shows the keyboard's steering instead, as a
// picture only: the keys steer the car themselves.
class AxisSteerPad : public Behaviour {
 public:
  static constexpr float kMaxTurnDegPerS = 500;
  static constexpr float kFullLockDeg = 120;

  glm::quat startPos{1, 0, 0, 0};  // world rotation at creation
  float angle = 0;                 // pointer direction from the centre, deg (0 right, 90 up)
  glm::vec2 dataPos{0};            // last pointer position, pixels
  glm::quat angleNew{1, 0, 0, 0};  // rotation the pad turns toward
  float f_angle3 = 0;              // current clockwise turn, degrees in (-180, 180]

  void start() override;
  void onPointerDown(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  void update() override;

 private:
  void turnTowardTarget(float dt);
  void showKeyTurn(float axis);
  bool held_ = false;         // a finger turns the pad
  bool showingKeys_ = false;  // the pad's turn is the keyboard's
  glm::vec2 padCenter() const;
};

}  // namespace dd
