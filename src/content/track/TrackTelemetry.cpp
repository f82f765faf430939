/*
 * Eases the needle value in MainGameState, prints the car's speed, gear and drift, and switches
 * the chase view on a click.
 */
#include "content/track/TrackTelemetry.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/Text.h"
#include "state/MainGameState.h"

namespace dd {

void TrackTelemetry::update() {
  MainGameState& g = mainGame(engine());
  const float needle = glm::clamp(g.gearRatio / 100.0f, 0.0f, 1.0f);
  g.rpmTorque = easeToward(g.rpmTorque, needle, kNeedleRate, engine().time().deltaTime());
  // Tested after the easing, so rpmTorque keeps moving without a readout.
  if (!readout) return;
  char line[96];
  std::snprintf(line, sizeof line, "%3.0f km/h   gear %d   drift %.1f", g.carSpeed / 1.2f,
                g.gearNum, g.driftScore);
  readout->text = line;
}

void TrackViewButton::onPointerClick(const PointerEventData&) {
  MainGameState& g = mainGame(engine());
  // View 1 leads to 2; anything else, the interior view 0 included, leads to 1.
  g.CameraType = g.CameraType == 1 ? 2 : 1;
}

}  // namespace dd
