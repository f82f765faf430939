/*
 * Moves its own transform by speed * deltaTime for each held key, and only while CameraPlayer is
 * set.
 */
#include "world/onfoot/PlayerMover.h"

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "state/MainGameState.h"
#include "vehicle/GameKeys.h"

namespace dd {

void PlayerMover::update() {
  Engine& e = engine();
  if (!mainGame(e).CameraPlayer) return;
  float step = speed * e.time().deltaTime();
  const Input& in = e.input();
  // Steps follow the object's own axes and add up: opposite keys cancel, and two at right angles
  // give about 8.5 m/s at the default speed of 6.
  if (keys::held(in, keys::kForward)) transform().translate(kForward * step, Space::Self);
  if (keys::held(in, keys::kBack)) transform().translate(-kForward * step, Space::Self);
  if (keys::held(in, keys::kLeft)) transform().translate(-kRight * step, Space::Self);
  if (keys::held(in, keys::kRight)) transform().translate(kRight * step, Space::Self);
}

}  // namespace dd
