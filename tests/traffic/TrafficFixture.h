#pragma once
// A fresh engine with a physics world and the shared state, and the small scene pieces the
// traffic tests share: a route of nodes, a template list with stand-in cars, colliders that
// only carry a name and a tag.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "state/MainGameState.h"
#include "traffic/Path.h"
#include "traffic/TrafficCar.h"
#include "traffic/TrafficColl.h"
#include "traffic/TrafficLOS.h"
#include "traffic/TrafficList.h"
#include "traffic/TrafficNode.h"

namespace dd::test {

// A traffic car as small as the driver needs: a body, a front sensor, four wheels.
inline GameObject& standInTrafficCar(Engine& e, const glm::vec3& p, const glm::quat& q) {
  GameObject& root = e.create("TrafficCar");
  root.transform().setPositionAndRotation(p, q);
  auto& rb = root.add<RigidBody>();
  rb.useGravity = false;
  rb.mass = 1500;
  auto& car = root.add<TrafficCar>();
  GameObject& body = e.create("TrafficBody", &root);
  body.setTag("collisionTraf");
  body.add<BoxCollider>().size = {1.8f, 1.2f, 4.4f};
  body.add<TrafficColl>().CarPhys = car;
  GameObject& front = e.create("TrafficFront", &root);
  front.add<TrafficLOS>();
  car.trafFrontColl = front;
  for (auto* w : {&car.wheelFL, &car.wheelFR, &car.wheelRL, &car.wheelRR}) *w = e.create("wheel", &root);
  return root;
}

class TrafficFixture : public ::testing::Test {
 protected:
  TrafficFixture() {
    LaunchOptions o;
    o.headless = true;
    engine_ = std::make_unique<Engine>(o);
    engine_->log().setEcho(false);
    physics_ = &engine_->addSystem(std::make_unique<PhysicsWorld>(*engine_));
    physics_->gravity = {0, 0, 0};
  }
  Engine& e() { return *engine_; }
  MainGameState& g() { return mainGame(*engine_); }
  void frames(int n = 1, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine_->frame(dt);
  }
  // One frame that lasts `seconds` of game time, however long: a real frame is capped at a
  // third of a second, the clock's scale is not.
  void frameOf(float seconds) {
    e().time().setTimeScale(seconds * 60);
    engine_->frame(1.0f / 60);
    e().time().setTimeScale(1);
  }

  // "TRAFFIC" with `count` stand-in templates in both lists.
  TrafficList& trafficList(size_t count = TrafficList::kTemplateDraws) {
    auto& list = e().create("TRAFFIC").add<TrafficList>();
    list.TraffPrefs.assign(count, standInTrafficCar);
    list.ParkPrefs.assign(count, [](Engine& en, const glm::vec3& p, const glm::quat& q) -> GameObject& {
      GameObject& o = en.create("ParkedCar");
      o.transform().setPositionAndRotation(p, q);
      return o;
    });
    return list;
  }

  // A route of nodes along +z, 20 m apart, all of the given type.
  Path& route(int nodes, int type = 1, int density = 2, float x = 0) {
    GameObject& r = e().create("Route");
    Path& path = r.add<Path>();
    path.TrafDenisty = density;
    for (int i = 0; i < nodes; ++i) {
      GameObject& n = e().create("node " + std::to_string(i), &r);
      n.setTag("waypoint");
      n.transform().setPosition({x, 0, 20.0f * float(i)});
      auto& box = n.add<BoxCollider>();
      box.isTrigger = true;
      box.size = {1.5f, 3, 3};
      auto& tn = n.add<TrafficNode>();
      tn.typeNode = type;
      tn.PathWay = r;
      path.waypoints.push_back(&n);
    }
    return path;
  }
  static TrafficNode& node(Path& p, int i) { return *p.waypoint(i)->get<TrafficNode>(); }

  // A collider that only carries a name and a tag, for calling handlers by hand.
  Collider& other(const std::string& name, const std::string& tag = "Untagged") {
    GameObject& o = e().create(name);
    o.setTag(tag);
    return o.add<BoxCollider>();
  }
  Collider& volume() { return other("CarSpowner"); }
  // Log lines that hold the text.
  int logged(const std::string& text) {
    int n = 0;
    for (const std::string& l : e().log().lines()) n += l.find(text) != std::string::npos;
    return n;
  }

 private:
  std::unique_ptr<Engine> engine_;
  PhysicsWorld* physics_ = nullptr;
};

}  // namespace dd::test
