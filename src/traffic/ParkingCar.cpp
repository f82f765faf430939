/*
 * Knows the spawn volume by its object name, not by a tag.
 */
#include "traffic/ParkingCar.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace dd {

void ParkingCar::onTriggerExit(Collider& other) {
  if (other.gameObject().name() == "CarSpowner") engine().destroy(gameObject());
}

}  // namespace dd
