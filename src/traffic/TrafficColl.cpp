#include "traffic/TrafficColl.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "traffic/Path.h"
#include "traffic/TrafficCar.h"
#include "traffic/TrafficNode.h"

namespace dd {

void TrafficColl::onTriggerEnter(Collider& other) {
  TrafficCar* car = CarPhys.get();
  GameObject& node = other.gameObject();
  if (!car || node.tag() != "waypoint") return;
  if (const TrafficNode* n = node.get<TrafficNode>()) car->nodeType = n->typeNode;
  const Path* path = car->pathWay ? car->pathWay->get<Path>() : nullptr;
  if (!path) return;
  if (car->nodeNum + 1 == car->nodeCount) {
    car->nodeNum = 0;
  } else {
    // A node of another route is not on this one (-1): the car heads back to its first.
    car->nodeNum = path->indexOf(&node) + 1;
    // Its own last node met out of turn would point past the list: round to the first.
    if (car->nodeNum >= car->nodeCount) car->nodeNum = 0;
  }
  car->nextNode = path->waypoint(car->nodeNum);
}

void TrafficColl::onTriggerExit(Collider& other) {
  TrafficCar* car = CarPhys.get();
  if (!car || other.gameObject().name() != "CarSpowner") return;
  if (GameObject* node = car->SponedNode.get())
    if (TrafficNode* n = node->get<TrafficNode>()) n->SponTrafCar.reset();
  engine().destroy(car->gameObject());
}

}  // namespace dd
