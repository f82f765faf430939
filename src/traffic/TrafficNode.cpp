#include "traffic/TrafficNode.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "traffic/Path.h"
#include "traffic/SpawnCheck.h"
#include "traffic/TrafficCar.h"
#include "traffic/TrafficList.h"

namespace dd {

void TrafficNode::onTriggerEnter(Collider& other) {
  if (other.gameObject().name() != "CarSpowner" || sponBusy) return;
  const Path* path = PathWay ? PathWay->get<Path>() : nullptr;
  if (!path) return;
  // The odds are drawn on every entry, fast node or not, so the draws follow the volume.
  const int draw = engine().random().range(0, path->TrafDenisty);
  if (typeNode != kFastNode) return;
  if (draw != Path::kSpawnHit || SponTrafCar) return;
  spawn();
}

void TrafficNode::onTriggerStay(Collider& other) {
  sponBusy = other.gameObject().tag() == "collisionTraf";
}

void TrafficNode::spawn() {
  Engine& e = engine();
  TrafficList* list = TrafficList::find(e);
  if (!list) return;
  const Template* make = list->pick(list->TraffPrefs, e.random().range(0, TrafficList::kTemplateDraws));
  if (!make) return;
  const Path& path = *PathWay->get<Path>();
  const glm::vec3 at = transform().position();
  const glm::quat facing = transform().rotation();
  if (carStandsAt(e, at, facing)) return;
  int next = path.indexOf(&gameObject()) + 1;
  if (next >= path.count()) {
    // A spawn node closing its route: the car heads for the first node, round the loop.
    e.log().warn("traffic", "spawn node '" + gameObject().name() + "' is its route's last; the car heads for the first");
    next = 0;
  }
  GameObject& car = e.instantiate(*make, at, facing);
  SponTrafCar = car;
  TrafficCar* driver = car.get<TrafficCar>();
  if (!driver) {
    e.log().warn("traffic", "template '" + car.name() + "' has no TrafficCar; removed");
    e.destroy(car);
    return;
  }
  driver->nextNode = path.waypoint(next);
  driver->pathWay = PathWay;
  driver->SponedNode = gameObject();
}

}  // namespace dd
