/*
 * Places a parked car when the spawn volume enters: the draw and the spot's own state are tested
 * first, then a template is picked and the ground checked for another car.
 */
#include "traffic/ParkingNode.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "traffic/SpawnCheck.h"
#include "traffic/TrafficList.h"

namespace dd {

void ParkingNode::onTriggerEnter(Collider& other) {
  if (other.gameObject().name() != "CarSpowner") return;
  Engine& e = engine();
  // Drawn before the other tests, so an entry uses up a number even when the spot is already
  // filled.
  const int draw = e.random().range(0, kOdds);
  TrafficList* list = TrafficList::find(e);
  if (!list || draw != kHit || typeNode != kParkingSpot || parked) return;
  const Template* make = list->pick(list->ParkPrefs, e.random().range(0, TrafficList::kTemplateDraws));
  if (!make) return;
  const glm::vec3 at = transform().position();
  const glm::quat facing = transform().rotation();
  if (carStandsAt(e, at, facing)) return;  // a chance lost, not the spot
  e.instantiate(*make, at, facing);
  parked = true;
}

}  // namespace dd
