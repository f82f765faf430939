#include "world/onfoot/ChangeCar.h"

#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"
#include "state/GameConstants.h"
#include "state/MainGameState.h"
#include "vehicle/CarPhysUpd.h"

namespace dd {

void ChangeCar::start() {
  // Our own car's group first: a mission car and the player's car carry the same names.
  GameObject* sounds = transform().root().gameObject().findChild("Sounds");
  SoundGR = sounds ? sounds : engine().find("Sounds");
  reportMissing(*this, "ChangeCar", {{"Sounds", bool(SoundGR)}});
}

void ChangeCar::update() {
  MainGameState& g = mainGame(engine());
  auto* phys = gameObject().get<CarPhysUpd>();
  GameObject* sounds = SoundGR.get();
  if (g.CameraPlayer) {
    if (sounds) sounds->setActive(false);
    if (phys) phys->setEnabled(false);
  } else if (g.numScene == NumScene::World) {
    if (sounds) sounds->setActive(true);
    if (phys) phys->setEnabled(true);
  }
}

}  // namespace dd
