#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Image;

// A press-and-hold driving button of the HUD: throttle, brake, handbrake, or a steering
// side. Its highlight image fades in while held.
class AxisButtons : public Behaviour {
 public:
  enum Type { kThrottle = 1, kBrake = 2, kHandbrake = 3, kSteerLeft = 4, kSteerRight = 5 };
  // A released steering button leaves a hundredth of lock, so the keys stay out until
  // something clears the steering to exactly 0.
  static constexpr float kReleasedSteer = 0.01f;
  static constexpr float kFadeInRate = 15;
  static constexpr float kFadeOutRate = 10;

  int typeAxis = 0;
  Ref<Image> button_anim;  // highlight whose opacity shows the pressed state
  bool pressed = false;

  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  void update() override;
};

}  // namespace dd
