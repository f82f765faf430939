#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd {

// The menu camera floats: it sways slowly about the pose it was placed in, side to side and
// a little up and down, always looking at the same point, so the garage behind the menu never
// stands still. Each pose is worked out from the placed one, so nothing builds up over time.
class MenuCameraDrift : public Behaviour {
 public:
  static constexpr float kSideM = 0.45f;       // sway either side
  static constexpr float kSidePeriodS = 23;
  static constexpr float kRiseM = 0.14f;       // up and down
  static constexpr float kRisePeriodS = 16;
  static constexpr float kLookSideM = 0.12f;   // the point looked at sways less, against it

  // Seconds into the sway, for a view that wants to resume at a known point.
  double phaseS = 0;

  void start() override;
  void lateUpdate() override;
  // The eye and the point looked at, phaseS into the sway.
  void pose(glm::vec3& eye, glm::vec3& look) const;

 private:
  glm::vec3 homeEye_{0}, homeLook_{0}, side_{1, 0, 0};
};

}  // namespace dd
