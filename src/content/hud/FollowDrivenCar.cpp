/*
 * Each late update puts the object at MainCar's position plus offset, if found.
 */
#include "content/hud/FollowDrivenCar.h"

#include "engine/core/Engine.h"

namespace dd {

void FollowDrivenCar::lateUpdate() {
  if (GameObject* car = engine().find("MainCar"))
    transform().setPosition(car->transform().position() + offset);
}

}  // namespace dd
