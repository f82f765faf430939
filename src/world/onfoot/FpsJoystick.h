#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class RectTransform;

// What the look and move joysticks share: a knob that follows the finger from where it
// rested, up to joyRadius away, and springs back on release. Distances and positions are in
// the overlay's layout units (the 1920x1080 reference), so that a drag means the same on
// every window size.
class FpsJoystick : public Behaviour {
 public:
  Ref<RectTransform> JoyDir;  // the knob
  Ref<RectTransform> JoyBG;   // the background (not used by code)
  float joyRadius = 100;      // layout units
  glm::vec2 joyVector{0};     // unit direction of the knob from rest; zero when released
  glm::vec2 JoyTouchPos{0};   // the knob's rest point, taken when the finger touches (layout units)
  glm::vec3 CamTouchPos{0};

  void onPointerDown(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;

  // The knob's offset from rest in the layout's own units (its local position).
  glm::vec2 knobLocal() const;
  // The knob's position over the whole overlay, in layout units from its lower left.
  glm::vec2 knobInLayout() const;

 protected:
  virtual void touched() = 0;

 private:
  float screenPixelsPerUnit() const;
};

}  // namespace dd
