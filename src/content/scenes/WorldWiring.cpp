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
  GameObject* holder = arrowHolder.get();
  MArrow* a = arrow.get();
  if (!holder || !a) return;
  bool guiding = gameState(engine()).missionPreStart >= MissionPhase::Mission && a->DestZone;
  if (holder->activeSelf() != guiding) holder->setActive(guiding);
}

}  // namespace dd
