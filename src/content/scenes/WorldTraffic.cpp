/*
 * Turns the bare city objects into working traffic. dressTraffic() is the way in: it sets which
 * layers may touch, fills the traffic list, adds components to routes, crossings and parking
 * places, creates the amber flashers, the enemies and the zone that wakes them, and registers the
 * "traffic" state dump. Routes, their nodes and parking places are matched to the city data by
 * index, so both sides must keep the same order; where the lengths differ, the loops stop at the
 * shorter one.
 */
#include "content/scenes/WorldTraffic.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "content/cars/TrafficCars.h"
#include "content/hud/FollowDrivenCar.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "traffic/EnemyCar.h"
#include "traffic/EnemyZone.h"
#include "traffic/TrafficCar.h"
#include "traffic/ParkingNode.h"
#include "traffic/Path.h"
#include "traffic/TrafLights.h"
#include "traffic/TrafficCLight.h"
#include "traffic/TrafficList.h"
#include "traffic/TrafficNode.h"

namespace dd {

// Sections: sensing layers; routes; lights; amber flashers; parking; enemies; the state dump.

namespace {

constexpr glm::vec3 kEnemyWakeM{100, 30, 100};  // enemies this near the driven car wake
constexpr float kFlasherHeightM = 3.2f;  // the amber lamp's housing sits on a post this tall
constexpr float kFlasherKerbM = 1.2f;    // in from the kerb line, on the corner's sidewalk
constexpr float kFlasherDrawM = 300;     // the distance other street furniture draws to

// The colliders are refreshed after the layer is set, not before, so that they pick up the new
// one.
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
  // These lists name what is ignored, so a pair left out keeps its setting. kStopLine is missing
  // here on purpose: a front sensor has to meet the stop boxes. In the same way kTrigger is
  // missing from the route node list below, which lets the spawn volume reach the nodes. A new
  // layer must be added here if sensors should not see it.
  for (int ignored : {kDefault, kIgnoreRaycast, kPlayer, kProps, kCityGround, kCityWalls, kWallSensor,
                      kTrafficSensor, kRouteNode})
    physics->setLayersCollide(kTrafficSensor, ignored, false);
  for (int ignored : {kDefault, kIgnoreRaycast, kPlayer, kProps, kCityGround, kCityWalls, kWallSensor, kRouteNode})
    physics->setLayersCollide(kRouteNode, ignored, false);
  for (int ignored : {kRouteNode, kWallSensor, kStopLine}) physics->setLayersCollide(kWallSensor, ignored, false);
}

// ---------------------------------------------------------------- routes
void dressRoutes(const city::CityData& c, const city::CityObjects& objects) {
  for (size_t r = 0; r < objects.routes.size() && r < c.routes.size(); ++r) {
    const city::CityRouteObjects& ro = objects.routes[r];
    Path& path = ro.route->add<Path>();
    path.TrafDenisty = c.routes[r].trafDenisty;
    // The links run both ways: each node is told its route, and the path collects the nodes as
    // waypoints in the order of the city data.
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
    // The stop boxes of both phases go on the one layer that front sensors can still touch.
    for (const auto* stops : {&x.stopsA, &x.stopsB})
      for (GameObject* stop : *stops) placeOn(*stop, layers::kStopLine);
  }
}

// ---------------------------------------------------------------- amber flashers
struct FlasherLooks {
  std::shared_ptr<Mesh> post, lamp;
  MaterialPtr postPaint, amber;
};

// Made on the first call and kept until the program ends, so all flashers share the same two
// meshes and two materials. Changing a material here changes every flasher.
const FlasherLooks& flasherLooks() {
  static const FlasherLooks looks = [] {
    FlasherLooks l;
    MeshBuilder post;
    // The cylinder is raised by half its height, 1.6 m, to stand on the ground. The housing's
    // centre sits 0.25 m above the post's top, half its own height, so it spans 3.2 m to 3.7 m.
    post.transform(glm::translate(glm::mat4(1), {0, kFlasherHeightM / 2, 0}));
    post.cylinder(0.07f, kFlasherHeightM, 8);
    post.transform(glm::translate(glm::mat4(1), {0, kFlasherHeightM + 0.25f, 0}));
    post.box({0.34f, 0.5f, 0.34f});
    l.post = post.build("flasher post");
    MeshBuilder lamp;
    lamp.transform(glm::translate(glm::mat4(1), {0, kFlasherHeightM + 0.25f, 0}));
    lamp.box({0.38f, 0.3f, 0.38f});  // shows on every side of the housing
    l.lamp = lamp.build("flasher lamp");
    l.postPaint = std::make_shared<Material>();
    l.postPaint->name = "flasher post";
    l.postPaint->color = {0.16f, 0.17f, 0.18f, 1};
    l.amber = std::make_shared<Material>();
    l.amber->name = "flasher amber";
    l.amber->shader = Material::Shader::Unlit;
    l.amber->color = {1, 0.62f, 0.08f, 1};
    l.amber->emission = {2.2f, 1.2f, 0.1f};
    return l;
  }();
  return looks;
}

void flasher(Engine& e, GameObject& parent, const glm::vec3& at) {
  const FlasherLooks& looks = flasherLooks();
  GameObject& post = e.create("Flasher", &parent);
  post.transform().setPosition(at);
  post.add<MeshFilter>().mesh = looks.post;
  auto& r = post.add<MeshRenderer>();
  r.sharedMaterials = {looks.postPaint};
  r.lodMaxDistance = kFlasherDrawM;
  // The lamp is an object of its own so that TrafLights acts on it and not on the post. It needs
  // no offset, because its height is already in the mesh.
  GameObject& lamp = e.create("FlasherLamp", &post);
  lamp.add<MeshFilter>().mesh = looks.lamp;
  auto& glow = lamp.add<MeshRenderer>();
  glow.sharedMaterials = {looks.amber};
  glow.castShadows = false;
  glow.lodMaxDistance = kFlasherDrawM;
  lamp.add<TrafLights>();
}

// The minor road kinds. A single road of another kind at a junction is enough to leave it without
// a flasher.
bool quietStreet(city::RoadKind k) {
  return k == city::RoadKind::Street || k == city::RoadKind::SuburbStreet || k == city::RoadKind::PortRoad;
}

// A flasher on the corner of every junction without lights where only streets meet, and at
// both ends of every level barrier.
void placeFlashers(Engine& e, const city::CityData& c) {
  GameObject& all = e.create("AmberFlashers");
  // One flag per road node, indexed by node number. A crossing with a negative node belongs to
  // none and is skipped, since it would index outside the list.
  std::vector<bool> signalled(c.roads.nodes().size(), false);
  for (const city::Crossing& x : c.crossings)
    if (x.node >= 0) signalled[size_t(x.node)] = true;
  for (size_t n = 0; n < c.roads.nodes().size(); ++n) {
    if (signalled[n] || !c.roads.isJunction(int(n))) continue;
    float reach = 0;
    bool quiet = true;
    for (int ei : c.roads.nodes()[n].edges) {
      const city::RoadEdge& edge = c.roads.edge(ei);
      quiet = quiet && quietStreet(edge.kind);
      // The widest road decides how far out the post must stand. With half widths of 4 m and 5 m
      // the reach is 5 m, and the post goes 6.2 m from the centre along both x and z.
      reach = std::max(reach, edge.halfWidthM());
    }
    if (!quiet) continue;
    // The offset is along the world axes, so the post is on the +x, +z side whichever way the
    // roads run.
    const float corner = reach + kFlasherKerbM;
    flasher(e, all, c.roads.nodes()[n].position + glm::vec3(corner, 0, corner));
  }
  for (const city::Barrier& b : c.barriers) {
    // Turns the sideways offset to the barrier's own heading. A barrier 8 m wide gets its posts
    // 4.6 m to either side of its centre.
    const glm::quat along = eulerToQuat({0, b.pose.yawDeg, 0});
    for (float side : {-1.0f, 1.0f})
      flasher(e, all, b.pose.position + along * glm::vec3(side * (b.widthM / 2 + 0.6f), 0, 0));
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
  // The size is the full extent, so the zone reaches 50 m from its centre along x and z, and 15 m
  // up and down.
  box.size = kEnemyWakeM;
  auto& body = zone.add<RigidBody>();
  // The zone is carried along by FollowDrivenCar, so physics must neither push it nor let it fall.
  body.isKinematic = true;
  body.useGravity = false;
  zone.add<FollowDrivenCar>();
  zone.add<EnemyZone>();
}

// ---------------------------------------------------------------- the state dump
nlohmann::json trafficState(Engine& e) {
  int moving = 0, destroyed = 0, held = 0, awake = 0, nonFinite = 0;
  auto finite = [](const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  for (GameObject* body : e.findAllWithTag("collisionTraf")) {
    // The tag is on the car's body while the component may sit higher up, so the search goes
    // through the parents; tagged objects without one are not counted.
    const TrafficCar* car = body->getInParent<TrafficCar>();
    if (!car) continue;
    // The whole test adds 0 or 1, so a car with both a bad position and a bad speed counts once.
    nonFinite += !finite(car->transform().position()) || !std::isfinite(car->carSpeed);
    ++(car->destroyed ? destroyed : moving);
    // Standing cars are also in the "cars" count: ten cars with two destroyed and three of the
    // rest standing give cars 8, standing 3, destroyed 2. A car that is pushing is not standing,
    // however slow it is.
    if (!car->destroyed && !car->pushing() && car->carSpeed < 1) ++held;
  }
  const std::vector<GameObject*> enemies = e.findAllWithTag("enemyCar");
  // The "enemies" figure is the number of tagged objects, whether or not they carry an EnemyCar;
  // only those that do are looked at here.
  for (GameObject* o : enemies)
    if (const EnemyCar* car = o->get<EnemyCar>()) {
      awake += car->enemyZone;
      nonFinite += !finite(car->transform().position()) || !std::isfinite(car->playerDistance);
    }
  return {{"cars", moving},
          {"standing", held},
          {"destroyed", destroyed},
          {"parked", e.findAllWithTag("parkedCar").size()},
          {"enemies", enemies.size()},
          {"enemiesChasing", awake},
          {"nonFinite", nonFinite}};
}

}  // namespace

void dressTraffic(Engine& e, const city::CityData& c, const city::CityObjects& objects) {
  setSensingLayers(e);
  GameObject& holder = e.create("TRAFFIC");
  fillTrafficLists(holder.add<TrafficList>());
  dressRoutes(c, objects);
  dressCrossings(objects);
  placeFlashers(e, c);
  dressParking(c, objects);
  placeEnemies(e, c);
  // The counting is done when the dump is asked for, so the figures are those of that moment. The
  // engine is held by reference and must outlive the dump.
  e.addStateDump("traffic", [&e] { return trafficState(e); });
}

}  // namespace dd
