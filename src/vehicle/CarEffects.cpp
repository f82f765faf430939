/*
 * Drives both wind streams from one curve value: ten times it for the first, rounded down for the
 * second, so 0.8 gives 8 and 0.
 */
#include "vehicle/CarEffects.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Effects.h"
#include "state/MainGameState.h"

namespace dd {

void CarEffects::update() {
  const float w = cur_wind.evaluate(mainGame(engine()).carSpeed * 0.5f);
  if (carwind_1) carwind_1->rateOverTime = w * 10;
  if (carwind_2) carwind_2->rateOverTime = std::floor(w);
}

}  // namespace dd
