#include "content/cars/DashGauges.h"

#include <algorithm>

#include "content/cars/CarBodyMesh.h"
#include "engine/core/Engine.h"
#include "state/GameConstants.h"
#include "state/MainGameState.h"

namespace dd {

float DashGauges::needleDeg(float reading) {
  return -kDialSweepDeg + 2 * kDialSweepDeg * std::clamp(reading, 0.0f, 1.0f);
}

namespace {
void point(GameObject* needle, const glm::quat& facing, float reading) {
  if (!needle) return;
  // The face's local z looks at the driver: a turn about it toward -x is clockwise to him.
  needle->transform().setLocalRotation(facing * glm::angleAxis(glm::radians(DashGauges::needleDeg(reading)), glm::vec3(0, 0, 1)));
}
}  // namespace

void DashGauges::lateUpdate() {
  const MainGameState& g = mainGame(engine());
  point(speedNeedle.get(), speedFacing, g.carSpeed / kShownPerKmh / kSpeedDialTopKmh);
  point(revNeedle.get(), revFacing, g.rpmTorque);
}

}  // namespace dd
