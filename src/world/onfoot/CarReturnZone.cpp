/*
 * Shows the button on every stay event, not just on entry, so one hidden meanwhile comes back;
 * only objects named exactly "collider" show or hide it.
 */
#include "world/onfoot/CarReturnZone.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace dd {

void CarReturnZone::onTriggerStay(Collider& other) {
  if (other.gameObject().name() == "collider")
    if (GameObject* b = but_plcarin.get()) b->setActive(true);
}

void CarReturnZone::onTriggerExit(Collider& other) {
  if (other.gameObject().name() == "collider")
    if (GameObject* b = but_plcarin.get()) b->setActive(false);
}

}  // namespace dd
