#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// Turns the needles of the dashboard's dials: speed in km/h and the revs of the HUD's own rev
// needle, so the cabin reads what the HUD shows. It sits on the interior model and runs only
// while the interior view shows it.
class DashGauges : public Behaviour {
 public:
  static constexpr float kSpeedDialTopKmh = 260;

  Ref<GameObject> speedNeedle;
  Ref<GameObject> revNeedle;
  glm::quat speedFacing{1, 0, 0, 0};  // the dials' faces in the car (see DashDials)
  glm::quat revFacing{1, 0, 0, 0};

  void lateUpdate() override;
  // The needle's turn from straight up, clockwise as the driver sees it, for a dial read 0..1
  // (beyond the ends it rests on the stop).
  static float needleDeg(float reading);
};

}  // namespace dd
