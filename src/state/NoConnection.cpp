/*
 * Polls the connectivity result each frame and switches the cars, message and icons when it
 * differs from the last value applied. previousBoolValue moves only after the switch, so a change
 * held back by an early return stays pending, and is dropped if the connection flips back
 * meanwhile.
 */
#include "state/NoConnection.h"

#include "engine/core/Engine.h"
#include "state/GameState.h"
#include "state/MainGameState.h"

namespace dd {

namespace {
void setActive(const Ref<GameObject>& object, bool active) {
  if (object) object->setActive(active);
}
}  // namespace

void NoConnection::start() { previousBoolValue = mainGame(engine()).connectionResult; }

void NoConnection::update() {
  Engine& e = engine();
  if (gameState(e).MissionPreStarted) return;
  bool online = mainGame(e).connectionResult;
  if (online == previousBoolValue) return;
  bool carsStay = online || offlineMissions;
  const MissionCarPresence& at = e.shared<MissionCarPresence>();
  // A deadline in game time: with playerAtCarUntil at 12.5, a hide still waits at 12.5 and may go
  // ahead after it.
  bool playerAtCar = at.deviceOpen || at.playerAtCarUntil >= e.time().time();
  if (!carsStay && playerAtCar) return;  // tried again each frame until the player leaves
  setActive(missonCars, carsStay);
  setActive(nonetMessage, !carsStay);
  setActive(nonetIco, online);
  setActive(offlineMissionsIco, !online && offlineMissions);
  previousBoolValue = online;
}

}  // namespace dd
