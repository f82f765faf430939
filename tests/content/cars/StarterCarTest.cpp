// The starter car as the catalogue builds it, on flat ground in the world scene, driven frame
// by frame at 60 frames a second: what its effects show for a given slide, and how it brakes,
// reverses and turns.
#include <gtest/gtest.h>

#include <memory>

#include "content/cars/CarBuilder.h"
#include "content/cars/CarCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Effects.h"
#include "state/MainGameState.h"
#include "vehicle/CarPhysUpd.h"

namespace dd {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWorldScene = 3;

// A box of the city's kind of wall: a static triangle mesh tagged "mapCollision".
void meshWall(Engine& e, glm::vec3 lo, glm::vec3 hi) {
  auto mesh = std::make_shared<CollisionMesh>();
  glm::vec3 c[8];
  for (int i = 0; i < 8; ++i)
    c[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : faces) {
    const auto base = static_cast<uint32_t>(mesh->vertices.size());
    for (int k : f) mesh->vertices.push_back(c[k]);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
  }
  GameObject& walls = e.create("CityWalls");
  walls.setTag("mapCollision");
  walls.add<MeshCollider>().mesh = mesh;
}

struct StarterCar {
  explicit StarterCar(float yawDeg = 0) {
    engine.addSystem(std::make_unique<PhysicsWorld>(engine));
    auto& floor = engine.create("Ground").add<BoxCollider>();
    floor.size = {40000, 2, 40000};
    floor.center = {0, -1, 0};
    g.numScene = kWorldScene;
    car = buildCar(engine, kStarterCar, {0, 0.05f, 0}, eulerToQuat({0, yawDeg, 0})).get<CarPhysUpd>();
    frames(60);  // settle on the springs
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  void key(const char* name, bool down) { engine.input().pushKey(name, down); }
  float shownKmh() const { return g.carSpeed / 1.2f; }
  // Throttle (or brake, to reverse) until the speed shown reaches kmh; the key stays held.
  void reach(float kmh, const char* pedal = "w") {
    key(pedal, true);
    for (int i = 0; i < 3600 && shownKmh() < kmh; ++i) frames(1);
  }
  // Seconds until the car no longer moves the way it does now (under 0.2 units/s along its
  // axis that way), at most `limit`.
  float secondsToStand(float limit) {
    const float way = forwardSpeed() > 0 ? 1.0f : -1.0f;
    int n = 0;
    for (; n < static_cast<int>(limit / kFrame) && way * forwardSpeed() > 0.2f; ++n) frames(1);
    return static_cast<float>(n) * kFrame;
  }
  float forwardSpeed() const { return car->carrb->localVelocity().z; }

  // Holds the body sliding: forward at `speed` with the rear tyres at `slip` radians (the
  // sideways slip reads atan(v_lat / (|v_long| + 1))).
  void slideAt(float speed, float slip) {
    const float lateral = std::tan(slip) * (speed + 1);
    car->carrb->setVelocity(car->transform().forward() * speed +
                            car->transform().right() * lateral);
    car->carrb->setAngularVelocity(glm::vec3(0));
  }

  Engine engine;
  MainGameState& g = mainGame(engine);
  CarPhysUpd* car = nullptr;
};


// Smoke and skid marks above a drift score of 2.5, and the exhaust popping again and again
// above 5, read from the rear right tyre of the real car.
TEST(StarterCarTest, SlideThresholdsForSmokeSkidsAndBackfire) {
  struct Case {
    float slip;  // radians: the drift score is ten times it
    bool smokes;
    bool pops;
  } const cases[] = {{0.22f, false, false}, {0.28f, true, false}, {0.46f, true, false},
                     {0.56f, true, true}};
  for (const Case& c : cases) {
    StarterCar d;
    CarPhysUpd* car = d.car;
    int restarts = 0;
    float lastTime = car->fireballL->time();
    bool smoked = true, skidded = true;
    // 20 u/s is gear 1 by speed, so no upshift flame gets in the way.
    for (int i = 0; i < 60; ++i) {
      d.slideAt(20, c.slip);
      d.frames(1);
      if (i < 15) continue;  // let the reading settle
      smoked &= car->smokeEmissionL->isPlaying() && car->smokeEmissionR->isPlaying();
      skidded &= car->skidplaneRL->emitting && car->skidplaneRR->emitting;
      if (c.smokes) continue;
      EXPECT_FALSE(car->smokeEmissionL->isPlaying()) << c.slip;
      EXPECT_FALSE(car->skidplaneRR->emitting) << c.slip;
    }
    EXPECT_NEAR(d.g.driftScore, 10 * c.slip, 0.15f);
    if (c.smokes) {
      EXPECT_TRUE(smoked) << c.slip;
      EXPECT_TRUE(skidded) << c.slip;
    }
    for (int i = 0; i < 60; ++i) {
      d.slideAt(20, c.slip);
      d.frames(1);
      const float time = car->fireballL->time();
      if (time < lastTime) ++restarts;
      lastTime = time;
    }
    if (c.pops)
      EXPECT_GE(restarts, 3) << "a flame every fifth of a second or so";
    else
      EXPECT_EQ(restarts, 0) << c.slip;
  }
}

// The brake's push stops the car from 100 km/h shown in 2 to 3 s and then, held on, still
// drives it backward; a one-second tap from 40 does not.
TEST(StarterCarTest, BrakingStopsInTwoToThreeSecondsAndATapDoesNotReverse) {
  StarterCar full;
  full.reach(100);
  full.key("w", false);
  full.key("s", true);
  const float stop = full.secondsToStand(10);
  EXPECT_GE(stop, 2.0f);
  EXPECT_LE(stop, 3.0f);
  full.frames(120);
  EXPECT_LT(full.forwardSpeed(), -5) << "held, the brake reverses";
  EXPECT_EQ(full.g.reverse, 2);

  StarterCar tap;
  tap.reach(40);
  tap.key("w", false);
  tap.key("s", true);
  tap.frames(60);
  tap.key("s", false);
  float mostBackward = tap.forwardSpeed();
  for (int i = 0; i < 180; ++i) {
    tap.frames(1);
    mostBackward = std::min(mostBackward, tap.forwardSpeed());
  }
  EXPECT_GT(mostBackward, -0.2f) << "the tap ends standing, not reversing";
  EXPECT_NE(tap.g.reverse, 2);
}

// Let go while reversing at 30 km/h shown, the car rolls to a stop within 3 s.
TEST(StarterCarTest, LetGoWhileReversingItStopsWithinThreeSeconds) {
  StarterCar d;
  d.reach(30, "s");
  ASSERT_LT(d.forwardSpeed(), 0);
  d.key("s", false);
  EXPECT_LE(d.secondsToStand(10), 3.0f);
}

// Full steer without the handbrake below 60 km/h shown keeps the tyres gripping: no smoke,
// on or off the throttle, by pad or keys.
TEST(StarterCarTest, FullSteerBelowSixtyKeepsGrip) {
  struct Case {
    bool keyboard, throttle;
    float fromKmh;
  } const cases[] = {{false, true, 25}, {false, true, 40}, {true, true, 40},
                     {false, false, 40}, {false, false, 55}, {true, false, 55}};
  for (const Case& c : cases) {
    StarterCar d;
    d.reach(c.fromKmh);
    d.key("w", c.throttle);
    if (c.keyboard)
      d.key("d", true);
    else
      d.g.steerside = 1;
    float peak = 0;
    for (int i = 0; i < 240 && d.shownKmh() < 60; ++i) {
      d.frames(1);
      peak = std::max(peak, d.g.driftScore);
    }
    EXPECT_LE(peak, 2.5f) << (c.keyboard ? "keys" : "pad") << (c.throttle ? ", throttle" : ", coasting")
                          << " from " << c.fromKmh;
  }
}

// Driven into a wall at an angle with the throttle held, the car slides along it and drives
// on, instead of gripping the wall nose first and standing there reading "N".
TEST(StarterCarTest, ThrottleHeldIntoAWallAtAnAngleSlidesAlongIt) {
  StarterCar d(25);
  meshWall(d.engine, {-40, 0, 60}, {40, 10, 61});
  d.key("w", true);
  int standing = 0, longestStanding = 0;
  for (int i = 0; i < 8 * 60; ++i) {
    d.frames(1);
    standing = d.g.reverse == 0 ? standing + 1 : 0;
    longestStanding = std::max(longestStanding, standing);
  }
  EXPECT_LT(longestStanding, 60) << "frames standing against the wall";
  EXPECT_GT(d.car->transform().position().x, 40) << "past the wall's end";
  EXPECT_GT(d.shownKmh(), 30);
}

}  // namespace
}  // namespace dd
