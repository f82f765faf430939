/*
 * Takes only the yaw from carTarget, so a car that pitches or rolls never tilts the icon.
 */
#include "world/MinimapIco.h"

#include "engine/core/Engine.h"
#include "state/MainGameState.h"

namespace dd {

void MinimapIco::update() {
  GameObject* target = mainGame(engine()).carTarget.get();
  if (!target) return;
  transform().setEulerAngles({kFlatPitchDeg, 0, target->transform().eulerAngles().y});
}

}  // namespace dd
