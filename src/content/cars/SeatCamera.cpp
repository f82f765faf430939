/*
 * Copies the "CameraSeat" pose to this object after the car moves; without car or seat, the pose
 * stays.
 */
#include "content/cars/SeatCamera.h"

#include "engine/core/Engine.h"

namespace dd {

void SeatCamera::lateUpdate() {
  GameObject* car = engine().find("MainCar");
  GameObject* seat = car ? car->findChild("CameraSeat") : nullptr;
  if (!seat) return;
  transform().setPositionAndRotation(seat->transform().position(), seat->transform().rotation());
}

}  // namespace dd
