#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd {

// A screen area of the HUD: dragging across it turns the car camera around the car.
class CarCameraPointer : public Behaviour {
 public:
  static constexpr float kPixelsPerDegree = 25;

  float getpos = 0;      // pointer x at touch-down, pixels
  float dPosY = 0;       // horizontal drag distance, pixels
  glm::vec3 camRot{0};   // only y (a yaw, degrees) is used; content leaves it at 0

  void onPointerDown(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
};

}  // namespace dd
