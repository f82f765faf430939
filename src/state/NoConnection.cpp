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
  if (gameState(engine()).MissionPreStarted) return;
  bool online = mainGame(engine()).connectionResult;
  if (online == previousBoolValue) return;
  setActive(missonCars, online);
  setActive(nonetMessage, !online);
  setActive(nonetIco, online);
  previousBoolValue = online;
}

}  // namespace dd
