// The starter car as the catalogue builds it, on flat ground in the world scene, driven frame
// by frame at 60 frames a second: what its effects show for a given slide, and how it brakes,
// reverses and turns.
#include <gtest/gtest.h>

#include <memory>

#include "content/cars/CarBuilder.h"
#include "content/cars/CarCatalogue.h"
#include "engine/core/Engine.h"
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

struct StarterCar {
  StarterCar() {
    engine.addSystem(std::make_unique<PhysicsWorld>(engine));
    auto& floor = engine.create("Ground").add<BoxCollider>();
    floor.size = {40000, 2, 40000};
    floor.center = {0, -1, 0};
    g.numScene = kWorldScene;
    car = buildCar(engine, kStarterCar, {0, 0.05f, 0}).get<CarPhysUpd>();
    frames(60);  // settle on the springs
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  void key(const char* name, bool down) { engine.input().pushKey(name, down); }
  float shownKmh() const { return g.carSpeed / 1.2f; }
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

}  // namespace
}  // namespace dd
