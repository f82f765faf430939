// One physics step of a busy city block: the player's car, 60 traffic cars on wheels,
// 10,000 static boxes and 200 trigger zones.
#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace {

using namespace dd;

constexpr int kTraffic = 60;
constexpr int kStaticSide = 100;  // 100 x 100 posts
constexpr float kStaticSpacing = 8;
constexpr int kTriggers = 200;

void staticBox(Engine& e, const glm::vec3& pos, const glm::vec3& size, bool trigger) {
  GameObject& o = e.create(trigger ? "zone" : "post");
  o.transform().setPosition(pos);
  auto& c = o.add<BoxCollider>();
  c.size = size;
  c.isTrigger = trigger;
}

RigidBody& car(Engine& e, const glm::vec3& pos, float yawDeg, bool player) {
  GameObject& root = e.create(player ? "MainCar" : "traffic");
  root.transform().setPosition(pos);
  root.transform().setEulerAngles({0, yawDeg, 0});
  root.setLayer(player ? layers::kCar : layers::kTraffic);
  auto& chassis = e.create("collider", &root).add<BoxCollider>();
  chassis.size = {1.8f, 0.5f, 4.2f};
  chassis.center = {0, 0.2f, 0};
  auto& zone = e.create("ScoreZone", &root).add<BoxCollider>();
  zone.size = {4, 2, 6};
  zone.isTrigger = true;
  auto& rb = root.add<RigidBody>();
  rb.mass = 1500;
  rb.neverSleep = player;
  rb.setCenterOfMass({0, -0.1f, 0});
  const glm::vec3 mounts[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
  for (int i = 0; i < 4; ++i) {
    GameObject& w = e.create("wheel", &root);
    w.transform().setLocalPosition(mounts[i]);
    auto& wc = w.add<WheelCollider>();
    wc.suspensionSpring = {35000, 4500, 0.25f};
    wc.motorTorque = 0.1f;
    if (i < 2) wc.steerAngle = 6;  // everyone drives in circles
  }
  return rb;
}

void BM_PhysicsStep(benchmark::State& state) {
  Engine e;
  e.log().setEcho(false);
  auto& world = e.addSystem(std::make_unique<PhysicsWorld>(e));
  staticBox(e, {0, -0.5f, 0}, {2000, 1, 2000}, false);
  const float half = kStaticSide * kStaticSpacing * 0.5f;
  for (int x = 0; x < kStaticSide; ++x)
    for (int z = 0; z < kStaticSide; ++z)
      staticBox(e, {x * kStaticSpacing - half + 4, 1.5f, z * kStaticSpacing - half + 4},
                {0.5f, 3, 0.5f}, false);
  for (int i = 0; i < kTriggers; ++i) {
    float a = static_cast<float>(i) * 2.399963f;  // a sunflower spread around the centre
    float r = 12.0f * std::sqrt(static_cast<float>(i));
    staticBox(e, {r * std::cos(a), 2, r * std::sin(a)}, {6, 4, 6}, true);
  }
  std::vector<RigidBody*> cars{&car(e, {0, 0.6f, 0}, 0, true)};
  for (int i = 0; i < kTraffic; ++i) {
    float a = static_cast<float>(i) * 0.7f;
    float r = 20.0f + 6.0f * static_cast<float>(i % 20);
    cars.push_back(&car(e, {r * std::cos(a), 0.6f, r * std::sin(a)}, glm::degrees(a), false));
  }
  auto drive = [&] {
    for (RigidBody* rb : cars)
      if (glm::length(rb->velocity()) < 10) rb->addForce(rb->transform().forward() * 5000.0f);
  };
  for (int i = 0; i < 150; ++i) {  // settle and get going
    drive();
    world.fixedStep(e);
  }
  for (auto _ : state) {
    drive();
    world.fixedStep(e);
  }
  state.SetLabel("1 player car, 60 traffic cars, 10,000 static boxes, 200 triggers");
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
