#include "content/scenes/WorldWiring.h"

#include "engine/core/Engine.h"
#include "world/onfoot/CarSponer.h"

namespace dd {

void WorldWiring::start() {
  if (CarSponer* v = spawnVolume.get()) v->carPL = engine().find("MainCar");
}

}  // namespace dd
