/*
 * Compares the player's level with lvlopen each frame and deactivates its own object once reached.
 */
#include "world/CityClosed.h"

#include "engine/core/Engine.h"
#include "state/MainGameState.h"

namespace dd {

void CityClosed::update() {
  if (mainGame(engine()).pl_lvl >= static_cast<float>(lvlopen)) gameObject().setActive(false);
}

}  // namespace dd
