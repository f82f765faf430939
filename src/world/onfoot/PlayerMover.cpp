#include "world/onfoot/PlayerMover.h"

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "state/MainGameState.h"

namespace dd {

void PlayerMover::update() {
  Engine& e = engine();
  if (!mainGame(e).CameraPlayer) return;
  float step = speed * e.time().deltaTime();
  const Input& in = e.input();
  if (in.key("w")) transform().translate(kForward * step, Space::Self);
  if (in.key("s")) transform().translate(-kForward * step, Space::Self);
  if (in.key("a")) transform().translate(-kRight * step, Space::Self);
  if (in.key("d")) transform().translate(kRight * step, Space::Self);
}

}  // namespace dd
