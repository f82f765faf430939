/*
 * Clears the walking view, turns the sounds on, asks for the free-ride load and then clears
 * pauseOn; a pointer click simply calls Click.
 */
#include "world/hud/BGarageBut.h"

#include "engine/core/Engine.h"
#include "state/MainGame.h"
#include "state/MainGameState.h"
#include "world/hud/PuaseBut.h"

namespace dd {

void BGarageBut::onPointerClick(const PointerEventData&) { Click(); }

void BGarageBut::Click() {
  MainGameState& g = mainGame(engine());
  g.CameraPlayer = false;
  setWorldSoundsOn(engine(), true);
  MainGame::LoadFreeRideScene(engine());
  g.pauseOn = 0;
}

}  // namespace dd
