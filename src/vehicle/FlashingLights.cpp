/*
 * Adds frame time scaled by flashing to a phase, hiding the renderer below 1, showing it above 1
 * and restarting past 2.
 */
#include "vehicle/FlashingLights.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace dd {

void FlashingLights::update() {
  f_time += engine().time().deltaTime() * flashing;
  MeshRenderer* renderer = gameObject().get<MeshRenderer>();
  if (renderer && f_time < 1) renderer->setEnabled(false);
  if (renderer && f_time > 1) renderer->setEnabled(true);
  if (f_time > 2) f_time = 0;
}

}  // namespace dd
