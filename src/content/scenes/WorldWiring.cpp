#include "content/scenes/WorldWiring.h"

#include "engine/core/Engine.h"
#include "state/GameState.h"
#include "world/MArrow.h"
#include "world/onfoot/CarSponer.h"

namespace dd {

void WorldWiring::start() {
  if (CarSponer* v = spawnVolume.get()) v->carPL = engine().find("MainCar");
}

void WorldWiring::update() {
  // The spawn volume rides on whichever car is driven: a mission car while the player's own
  // car is hidden.
  if (CarSponer* v = spawnVolume.get())
    if (GameObject* driven = engine().find("MainCar"); driven && v->carPL.get() != driven) v->carPL = driven;
  GameObject* holder = arrowHolder.get();
  MArrow* a = arrow.get();
  if (!holder || !a) return;
  bool guiding = gameState(engine()).missionPreStart >= MissionPhase::Mission && a->DestZone;
  if (holder->activeSelf() != guiding) holder->setActive(guiding);
}

}  // namespace dd
