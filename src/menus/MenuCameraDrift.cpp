#include "menus/MenuCameraDrift.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"

namespace dd {

namespace {
// The sway's two periods share no small multiple, so the path never visibly repeats; both
// wrap at their product to keep the phase small.
constexpr double kCycleS = double(MenuCameraDrift::kSidePeriodS) * MenuCameraDrift::kRisePeriodS;
constexpr float kLookDistanceM = 8;  // a point in front of the placed camera, near the car
}  // namespace

void MenuCameraDrift::start() {
  homeEye_ = transform().position();
  homeLook_ = homeEye_ + transform().forward() * kLookDistanceM;
  side_ = transform().right();
}

void MenuCameraDrift::pose(glm::vec3& eye, glm::vec3& look) const {
  const float t = static_cast<float>(phaseS);
  const float sway = std::sin(2 * kPi * t / kSidePeriodS);
  const float rise = std::sin(2 * kPi * t / kRisePeriodS);
  eye = homeEye_ + side_ * (kSideM * sway) + glm::vec3(0, kRiseM * rise, 0);
  look = homeLook_ - side_ * (kLookSideM * sway);
}

void MenuCameraDrift::lateUpdate() {
  phaseS = std::fmod(phaseS + engine().time().unscaledDeltaTime(), kCycleS);
  glm::vec3 eye, look;
  pose(eye, look);
  transform().setPosition(eye);
  transform().lookAt(look);
}

}  // namespace dd
