#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// Turns the car on show (the owned car or the one picked in the shop) and the disc under it
// slowly; a drag across the empty screen, or the right stick, turns it by hand, and it
// carries on slowly from there.
class GarageTurntable : public Behaviour {
 public:
  static constexpr float kDegPerS = 9;         // the slow turn
  static constexpr float kDegPerPixel = 0.25f;  // a drag's turn
  static constexpr float kStickDegPerS = 120;   // the right stick held over

  Ref<GameObject> table;
  float yawDeg = 200;  // the car's heading now

  // Turns by hand (a drag's pixels, positive to the right).
  void dragBy(float pixels);
  void update() override;
  void onDrag(const PointerEventData& e) override;

 private:
  void place(GameObject* o);
};

}  // namespace dd
