/*
 * Copies the car's position on each update; without a car the object stays put.
 */
#include "world/onfoot/CarSponer.h"

#include "engine/core/Engine.h"

namespace dd {

void CarSponer::update() {
  if (GameObject* car = carPL.get()) transform().setPosition(car->transform().position());
}

}  // namespace dd
