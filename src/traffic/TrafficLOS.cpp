/*
 * Turns the tags of what enters and leaves the front trigger into flags, which TrafficCar reads
 * while driving to decide on its push and its horn.
 */
#include "traffic/TrafficLOS.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace dd {

void TrafficLOS::onTriggerEnter(Collider& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag == "collisionTraf") CollH = true;
  if (tag == "crossLight" || tag == "carPlayer") CollL = true;
  // Raised besides CollL because the horn is for a block by the player's car, not for a red light.
  if (tag == "carPlayer") playerAhead = true;
}

void TrafficLOS::onTriggerExit(Collider& other) {
  const std::string& tag = other.gameObject().tag();
  const bool holdsTraffic = tag == "crossLight" || tag == "carPlayer";
  if (holdsTraffic || tag == "collisionTraf") CollH = false;
  if (holdsTraffic) CollL = false;
  if (tag == "carPlayer") playerAhead = false;
}

}  // namespace dd
