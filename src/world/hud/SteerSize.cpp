/*
 * Scales the steering pad and buttons once, in start(), so a later change of steersize has no
 * effect here until start() runs again.
 */
#include "world/hud/SteerSize.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "state/MainGameState.h"

namespace dd {

namespace {

void scaleFromCorner(GameObject* o, float s) {
  if (!o) return;
  auto* rect = o->get<RectTransform>();
  if (!rect) return;
  // The corner is measured before and after scaling and the object moves by the difference: a
  // corner that slid from x 100 to 80 is pushed back by +20.
  const glm::vec2 before = rect->worldCorners()[0];
  o->transform().setLocalScale({s, s, 1});
  const glm::vec2 after = rect->worldCorners()[0];
  rect->setWorldPosition(rect->worldPosition() + (before - after));
}

}  // namespace

// The finite test comes first because std::clamp would let a NaN through; infinities also give 1,
// not the nearest limit.
float SteerSize::usable(float stored) { return std::isfinite(stored) ? std::clamp(stored, kMin, kMax) : 1.0f; }

void SteerSize::start() {
  const float s = usable(mainGame(engine()).steersize);
  scaleFromCorner(pad.get(), s);
  scaleFromCorner(buttons.get(), s);
}

}  // namespace dd
