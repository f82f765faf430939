#include "content/scenes/WorldTraffic.h"

#include "content/cars/TrafficCars.h"
#include "content/hud/FollowDrivenCar.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "traffic/EnemyCar.h"
#include "traffic/EnemyZone.h"
#include "traffic/TrafficCar.h"
#include "traffic/ParkingNode.h"
#include "traffic/Path.h"
#include "traffic/TrafficCLight.h"
#include "traffic/TrafficList.h"
#include "traffic/TrafficNode.h"

namespace dd {

// Sections: sensing layers; routes; lights; parking; enemies; the state dump.

namespace {

constexpr glm::vec3 kEnemyWakeM{100, 30, 100};  // enemies this near the driven car wake

void placeOn(GameObject& o, int layer) {
  o.setLayer(layer);
  for (Collider* c : o.getAll<Collider>()) c->refresh();
}

// ---------------------------------------------------------------- sensing layers
// Each sensor sees what it acts on and nothing else: a front sensor the cars and stop boxes
// ahead, a node the spawn volume and the cars over it, a wall sensor the walls and cars.
void setSensingLayers(Engine& e) {
  PhysicsWorld* physics = e.system<PhysicsWorld>();
  if (!physics) return;
  using namespace layers;
  for (int ignored : {kDefault, kIgnoreRaycast, kPlayer, kProps, kCityGround, kCityWalls, kWallSensor,
                      kTrafficSensor, kRouteNode})
    physics->setLayersCollide(kTrafficSensor, ignored, false);
  for (int ignored : {kDefault, kIgnoreRaycast, kPlayer, kProps, kCityGround, kCityWalls, kWallSensor, kRouteNode})
    physics->setLayersCollide(kRouteNode, ignored, false);
  for (int ignored : {kRouteNode, kWallSensor}) physics->setLayersCollide(kWallSensor, ignored, false);
}

// ---------------------------------------------------------------- routes
void dressRoutes(const city::CityData& c, const city::CityObjects& objects) {
  for (size_t r = 0; r < objects.routes.size() && r < c.routes.size(); ++r) {
    const city::CityRouteObjects& ro = objects.routes[r];
    Path& path = ro.route->add<Path>();
    path.TrafDenisty = c.routes[r].trafDenisty;
    for (size_t n = 0; n < ro.nodes.size() && n < c.routes[r].nodes.size(); ++n) {
      GameObject& node = *ro.nodes[n];
      placeOn(node, layers::kRouteNode);
      auto& tn = node.add<TrafficNode>();
      tn.typeNode = c.routes[r].nodes[n].type;
      tn.PathWay = ro.route;
      path.waypoints.push_back(&node);
    }
  }
}

// ---------------------------------------------------------------- lights
void dressCrossings(const city::CityObjects& objects) {
  for (const city::CityCrossingObjects& x : objects.crossings) {
    auto& lights = x.root->add<TrafficCLight>();
    lights.CLigh_A = x.phaseA;
    lights.CLigh_B = x.phaseB;
  }
}

// ---------------------------------------------------------------- parking
void dressParking(const city::CityData& c, const city::CityObjects& objects) {
  for (size_t i = 0; i < objects.parking.size() && i < c.parking.size(); ++i)
    objects.parking[i]->add<ParkingNode>().typeNode = c.parking[i].type;
}

// ---------------------------------------------------------------- enemies
void placeEnemies(Engine& e, const city::CityData& c) {
  for (const city::EnemyPlace& p : c.enemyPlaces)
    e.instantiate(enemyCarTemplate(p.maxSpeed), p.pose.position, eulerToQuat({0, p.pose.yawDeg, 0}));
  // The city's zones stand round the places, so they would wake every enemy at the first
  // step: the zone that wakes them rides on the driven car instead.
  GameObject& zone = e.create("EnemyZone");
  zone.setLayer(layers::kTrigger);
  auto& box = zone.add<BoxCollider>();
  box.isTrigger = true;
  box.size = kEnemyWakeM;
  auto& body = zone.add<RigidBody>();
  body.isKinematic = true;
  body.useGravity = false;
  zone.add<FollowDrivenCar>();
  zone.add<EnemyZone>();
}

// ---------------------------------------------------------------- the state dump
nlohmann::json trafficState(Engine& e) {
  int moving = 0, destroyed = 0, held = 0, awake = 0;
  for (GameObject* body : e.findAllWithTag("collisionTraf")) {
    const TrafficCar* car = body->getInParent<TrafficCar>();
    if (!car) continue;
    ++(car->destroyed ? destroyed : moving);
    if (!car->destroyed && !car->pushing() && car->carSpeed < 1) ++held;
  }
  const std::vector<GameObject*> enemies = e.findAllWithTag("enemyCar");
  for (GameObject* o : enemies)
    if (const EnemyCar* car = o->get<EnemyCar>(); car && car->enemyZone) ++awake;
  return {{"cars", moving},
          {"standing", held},
          {"destroyed", destroyed},
          {"parked", e.findAllWithTag("parkedCar").size()},
          {"enemies", enemies.size()},
          {"enemiesChasing", awake}};
}

}  // namespace

void dressTraffic(Engine& e, const city::CityData& c, const city::CityObjects& objects) {
  setSensingLayers(e);
  GameObject& holder = e.create("TRAFFIC");
  fillTrafficLists(holder.add<TrafficList>());
  dressRoutes(c, objects);
  dressCrossings(objects);
  dressParking(c, objects);
  placeEnemies(e, c);
  e.addStateDump("traffic", [&e] { return trafficState(e); });
}

}  // namespace dd
