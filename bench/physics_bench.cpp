// Physics steps of two loads:
//   - a busy city block: the player's car, 60 traffic cars on wheels, 10,000 static boxes and
//     200 trigger zones;
//   - the whole generated city as the world holds it: the player's car on wheels, 60 traffic
//     bodies gliding along their lanes, 20,000 small static triggers (route nodes, parking
//     spots) over 10 km^2 and 1,000 static ground-and-wall mesh chunks; per step and per
//     headless frame of 1/60 s (engine frame included).
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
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

// ---------------------------------------------------------------- the whole city

constexpr int kCityTriggers = 20000;
constexpr int kChunkColumns = 40, kChunkRows = 25;  // 1,000 chunks
constexpr float kCitySideM = 3162;                  // 10 km^2
constexpr float kChunkXM = kCitySideM / kChunkColumns, kChunkZM = kCitySideM / kChunkRows;
constexpr int kChunkQuads = 8;         // ground quads along each side of a chunk
constexpr float kWallHeightM = 6;      // a block of buildings in each chunk's corner
constexpr float kLaneRadiusM = 40;     // traffic glides around circles of this radius
constexpr float kTrafficSpeedMs = 12;

void addQuad(CollisionMesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c, d});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A chunk's ground grid and the four walls of a block in its corner, in chunk space.
std::shared_ptr<CollisionMesh> chunkMesh() {
  auto m = std::make_shared<CollisionMesh>();
  const float dx = kChunkXM / kChunkQuads, dz = kChunkZM / kChunkQuads;
  for (int i = 0; i < kChunkQuads; ++i)
    for (int j = 0; j < kChunkQuads; ++j) {
      float x = i * dx, z = j * dz;
      addQuad(*m, {x, 0, z}, {x, 0, z + dz}, {x + dx, 0, z + dz}, {x + dx, 0, z});
    }
  const float lo = 0.1f * kChunkXM, hi = 0.4f * kChunkXM, h = kWallHeightM;
  const glm::vec3 corners[4] = {{lo, 0, lo}, {lo, 0, hi}, {hi, 0, hi}, {hi, 0, lo}};
  for (int k = 0; k < 4; ++k) {
    glm::vec3 a = corners[k], b = corners[(k + 1) % 4];
    addQuad(*m, a, a + glm::vec3(0, h, 0), b + glm::vec3(0, h, 0), b);
  }
  return m;
}

struct CityLoad {
  Engine engine;
  PhysicsWorld* world = nullptr;
  RigidBody* player = nullptr;
  std::vector<RigidBody*> traffic;
  std::vector<glm::vec3> lanes;  // centre of each traffic body's circle
  float clock = 0;

  CityLoad() {
    engine.log().setEcho(false);
    world = &engine.addSystem(std::make_unique<PhysicsWorld>(engine));
    auto mesh = chunkMesh();
    const glm::vec3 origin(-kCitySideM / 2, 0, -kCitySideM / 2);
    for (int cx = 0; cx < kChunkColumns; ++cx)
      for (int cz = 0; cz < kChunkRows; ++cz) {
        GameObject& chunk = engine.create("chunk");
        chunk.transform().setPosition(origin + glm::vec3(cx * kChunkXM, 0, cz * kChunkZM));
        chunk.add<MeshCollider>().mesh = mesh;
      }
    Random rng(7);
    for (int i = 0; i < kCityTriggers; ++i) {
      GameObject& o = engine.create(i % 2 ? "waypoint" : "parking");
      o.setLayer(layers::kTrigger);
      o.transform().setPosition({rng.range(-kCitySideM / 2, kCitySideM / 2), 1,
                                 rng.range(-kCitySideM / 2, kCitySideM / 2)});
      auto& box = o.add<BoxCollider>();
      box.size = i % 2 ? glm::vec3(3, 2, 3) : glm::vec3(2.5f, 2, 5);
      box.isTrigger = true;
    }
    // The player drives through the open middle of a chunk, clear of the block's walls.
    player = &car(engine, {0.7f * kChunkXM + origin.x + 20 * kChunkXM, 0.6f,
                           0.7f * kChunkZM + origin.z + 12 * kChunkZM}, 0, true);
    for (int i = 0; i < kTraffic; ++i) {
      GameObject& o = engine.create("traffic");
      o.setLayer(layers::kTraffic);
      auto& body = o.add<BoxCollider>();
      body.size = {1.8f, 1.4f, 4.2f};
      body.center = {0, 0.7f, 0};
      auto& rb = o.add<RigidBody>();
      rb.isKinematic = true;
      rb.mass = 1500;
      lanes.push_back({rng.range(-kCitySideM / 3, kCitySideM / 3), 0.05f,
                       rng.range(-kCitySideM / 3, kCitySideM / 3)});
      o.transform().setPosition(lanes.back() + glm::vec3(kLaneRadiusM, 0, 0));
      traffic.push_back(&rb);
    }
  }

  // Drivers of one fixed step: the player keeps about 15 m/s, traffic glides on.
  void drive() {
    clock += Time::kFixedStep;
    if (glm::length(player->velocity()) < 15)
      player->addForce(player->transform().forward() * 6000.0f);
    const float turn = kTrafficSpeedMs / kLaneRadiusM;
    for (size_t i = 0; i < traffic.size(); ++i) {
      float a = clock * turn + static_cast<float>(i);
      traffic[i]->movePosition(lanes[i] + kLaneRadiusM * glm::vec3(std::cos(a), 0, std::sin(a)));
    }
  }
};

// Drives the city from a physics system of its own, so a whole engine frame can run.
class CityDriver : public System {
 public:
  explicit CityDriver(CityLoad& city) : city_(city) {}
  void fixedStep(Engine&) override { city_.drive(); }

 private:
  CityLoad& city_;
};

constexpr const char* kCityLabel =
    "1 car on wheels, 60 traffic bodies, 20,000 static triggers over 10 km^2, 1,000 mesh chunks";

void BM_CityStep(benchmark::State& state) {
  CityLoad city;
  for (int i = 0; i < 150; ++i) {  // settle and get going
    city.drive();
    city.world->fixedStep(city.engine);
  }
  for (auto _ : state) {
    city.drive();
    city.world->fixedStep(city.engine);
  }
  state.SetLabel(kCityLabel);
}
BENCHMARK(BM_CityStep)->Unit(benchmark::kMicrosecond);

void BM_CityHeadlessFrame(benchmark::State& state) {
  CityLoad city;
  // Systems run in the order added: the drivers set up the next step after each one.
  city.engine.addSystem(std::make_unique<CityDriver>(city));
  for (int i = 0; i < 150; ++i) city.engine.frame(1.0f / 60);
  for (auto _ : state) city.engine.frame(1.0f / 60);
  state.SetLabel(kCityLabel);
}
BENCHMARK(BM_CityHeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
