// The car on real wheels and a real physics world: a plain box car with four wheels on flat
// ground, stepped one physics step (0.02 s) per frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Effects.h"
#include "state/MainGameState.h"
#include "vehicle/CarPhysUpd.h"

namespace dd {
namespace {

constexpr float kStep = 0.02f;

class CarPhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addSystem(std::make_unique<PhysicsWorld>(engine));
    // Steering and engine push work in the World scene, so the tests start there; the one about
    // other scenes changes it after building the car.
    g.numScene = NumScene::World;
  }

  // Call this before buildCar(), whose settling steps need something to stand on. A centre at y -1
  // with a height of 2 puts the surface at y 0.
  void ground(glm::vec3 centre, glm::vec3 size) {
    auto& box = engine.create("Ground").add<BoxCollider>();
    box.center = centre;
    box.size = size;
  }

  // 1400 kg on 0.33 m wheels 2.6 m apart, facing +z; settles on its springs.
  void buildCar() {
    GameObject& root = engine.create("MainCar");
    root.transform().setPosition({0, 0.05f, 0});
    body = &root.add<RigidBody>();
    body->mass = 1400;
    body->drag = 0.1f;
    body->angularDrag = 2;
    body->neverSleep = true;
    auto& shell = engine.create("collider", &root).add<BoxCollider>();
    shell.size = {1.8f, 0.6f, 4.2f};
    shell.center = {0, 0.75f, 0};
    shell.friction = 0.1f;
    GameObject& com = engine.create("COM", &root);
    com.transform().setLocalPosition({0, 0.45f, 0});

    car = &root.add<CarPhysUpd>();
    car->GameCar = &root;
    car->COM = &com;
    car->maxTorque = 16800;
    // The entries are limits in tens of speed units, where speed units are 2.5 times the body
    // speed. At 30 units/s that is 75, or 7 tens, which lies between 5 and 9 and so in gear 2.
    car->gearRatio = {5, 9, 13, 18, 25, 30};
    car->turn_angle_cur = Curve::linear(0, 30, 60, 8);
    car->stiffness_cur = Curve::linear(0, 1.6f, 60, 2);
    Ref<WheelCollider>* slots[4] = {&car->wheelColliderFL, &car->wheelColliderFR,
                                    &car->wheelColliderRL, &car->wheelColliderRR};
    for (int i = 0; i < 4; ++i) {
      GameObject& holder = engine.create("wheel", &root);
      // Slots run front left, front right, rear left, rear right: an even index is on the left and
      // the first two are in front. Index 3 gives x 0.8, z -1.3, the rear right.
      holder.transform().setLocalPosition({i % 2 == 0 ? -0.8f : 0.8f, 0.55f, i < 2 ? 1.3f : -1.3f});
      auto& w = holder.add<WheelCollider>();
      w.radius = 0.33f;
      w.suspensionDistance = 0.3f;
      w.suspensionSpring = {35000, 4500, 0.25f};
      w.sidewaysFriction = {0.9f, 1, 2.25f, 0.8f, 1};
      *slots[i] = &w;
    }
    for (auto* flame : {&car->fireballL, &car->fireballR}) {
      auto& ps = engine.create("flame", &root).add<ParticleSystem>();
      // The flames must not start by themselves, or a playing flame would say nothing about a gear
      // shift.
      ps.playOnAwake = false;
      ps.loop = false;
      ps.duration = 0.15f;
      *flame = &ps;
    }
    // Fifty steps are one second, so each test starts with the springs at rest.
    steps(50);  // settle
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kStep);
  }
  void key(const char* name, bool down) { engine.input().pushKey(name, down); }
  float forwardSpeed() const { return body->localVelocity().z; }
  // This replaces the whole velocity, so sideways and vertical motion are dropped along with the
  // old speed.
  void driveAt(float speed) { body->setVelocity(car->transform().forward() * speed); }

  Engine engine;
  MainGameState& g = mainGame(engine);
  RigidBody* body = nullptr;
  CarPhysUpd* car = nullptr;
};

TEST_F(CarPhysicsTest, StandingCarIsHeldByTheRearBrakesAndStaysPut) {
  ground({0, -1, 0}, {200, 2, 200});
  buildCar();
  const glm::vec3 parked = car->transform().position();
  // The hold shows within two steps and sits on the rear wheels alone; the front stays free.
  steps(2);
  EXPECT_EQ(car->wheelColliderRL->brakeTorque, CarPhysUpd::kHoldTorque);
  EXPECT_EQ(car->wheelColliderRR->brakeTorque, CarPhysUpd::kHoldTorque);
  EXPECT_EQ(car->wheelColliderFL->brakeTorque, 0);
  steps(100);
  EXPECT_LT(glm::distance(parked, car->transform().position()), 0.01f) << "no creep in 2 s";

  key("w", true);
  // One step is enough for the throttle, unlike the brake key below, which needs two.
  steps(1);
  EXPECT_EQ(car->wheelColliderRR->brakeTorque, 0) << "the throttle lets go of the hold";
  key("w", false);
  key("s", true);
  steps(2);  // the hold reads the brake of the step before
  EXPECT_EQ(car->wheelColliderRR->brakeTorque, 0) << "so does the brake, which reverses";
}

TEST_F(CarPhysicsTest, NoPushWithTheRearRightWheelInTheAir) {
  // Ground everywhere but under the rear right wheel (x > 0, z < 0).
  ground({-50, -1, 0}, {100, 2, 200});
  // The first box covers x -100 to 0 over the full length, and this one x 0 to 100 for z 0 to 100
  // only. The rear right wheel at x 0.8, z -1.3 is left over the gap.
  ground({50, -1, 50}, {100, 2, 100});
  buildCar();
  // The test means nothing unless exactly this rear wheel hangs free, so both conditions are
  // asserted before any key is pressed.
  ASSERT_FALSE(car->wheelColliderRR->isGrounded());
  ASSERT_TRUE(car->wheelColliderRL->isGrounded());
  const float before = forwardSpeed();
  key("w", true);
  steps(10);
  // The expected gain comes from 16800 / 1400 kg = 12 m/s per second, over ten steps of 0.02 s.
  EXPECT_NEAR(forwardSpeed(), before, 0.05f) << "16.8 kN would add 2.4 m/s in 0.2 s";
  key("w", false);
  key("s", true);
  steps(10);
  EXPECT_NEAR(forwardSpeed(), before, 0.05f) << "nor does the brake push";
  engine.frame(1.0f / 60.0f);
  EXPECT_EQ(g.driftScore, 0);
}

TEST_F(CarPhysicsTest, TurningFasterThanSevenTenthsOfADegreeAStepHoldsTheGear) {
  ground({0, -1, 0}, {4000, 2, 4000});
  buildCar();
  ASSERT_EQ(car->gearNum, 1);
  // The yaw change is read at the start of a step, from the step before.
  auto turnAt = [&](float speed, float yawRate, int n) {
    for (int i = 0; i < n; ++i) {
      // Speed and yaw rate are set again before each step so that tyres and drag cannot pull them
      // off the wanted values. Because the reading lags by a step, a change needs at least two
      // steps to show.
      driveAt(speed);
      body->setAngularVelocity({0, yawRate, 0});
      steps(1);
    }
  };
  // 1 rad/s over 0.02 s is 1.15 degrees, above the limit of 0.7; the 0.5 rad/s used later gives
  // 0.57, below it.
  turnAt(10, 1.0f, 2);  // about 1.1 degrees a step, in gear 1 by speed
  EXPECT_GT(car->diffAbs, CarPhysUpd::kDriftYawStepDeg);
  EXPECT_TRUE(g.drift);
  turnAt(30, 1.0f, 5);  // 30 units/s is 7 tens of speed units: gear 2 by the table
  EXPECT_TRUE(g.drift);
  EXPECT_EQ(car->gearNum, 1);
  // The speed stays at 30, so the shift to gear 2 can only come from the slower turn ending the
  // drift.
  turnAt(30, 0.5f, 2);  // about 0.6 degrees a step
  EXPECT_FALSE(g.drift);
  EXPECT_EQ(car->gearNum, 2);
  turnAt(10, 0.0f, 2);
  EXPECT_EQ(car->gearNum, 1);
}

TEST_F(CarPhysicsTest, OutsideTheWorldSceneNoSteeringNoPushNoFlames) {
  ground({0, -1, 0}, {4000, 2, 4000});
  buildCar();
  g.numScene = NumScene::Garage;
  driveAt(10);
  // Steering and throttle are both held, so a straight wheel and a falling speed must come from
  // the scene and not from missing input.
  g.steerside = 1;
  key("w", true);
  steps(1);
  // Read after the first step, so the comparison covers ten steps of coasting with the keys held.
  const float rolling = forwardSpeed();
  steps(10);
  EXPECT_EQ(car->wheelColliderFL->steerAngle, 0);
  EXPECT_EQ(car->wheelColliderFR->steerAngle, 0);
  EXPECT_LT(forwardSpeed(), rolling) << "only drag and rolling: no push";
  driveAt(30);  // gear 2 by speed: a shift without flames
  steps(2);
  engine.frame(1.0f / 60.0f);
  ASSERT_EQ(car->gearNum, 2);
  EXPECT_FALSE(car->fireballL->isPlaying());

  g.numScene = NumScene::World;  // the same car in the world steers and is pushed
  steps(1);
  const float pushedFrom = forwardSpeed();
  // The steering and throttle set at the start are still held; ten steps of push must now add more
  // than 1 unit/s.
  steps(10);
  EXPECT_GT(car->wheelColliderFL->steerAngle, 0);
  EXPECT_GT(forwardSpeed(), pushedFrom + 1);
}

TEST_F(CarPhysicsTest, PausedTelemetryKeepsItsLastValues) {
  ground({0, -1, 0}, {4000, 2, 4000});
  buildCar();
  driveAt(20);
  engine.frame(kStep);
  // Copies are kept because g is overwritten as soon as the telemetry runs again.
  const float speed = g.carSpeed, revs = g.gearRatio;
  const int gear = g.gearNum;
  ASSERT_NEAR(speed, 50, 2) << "2.5 times the body speed";
  g.pauseOn = 1;
  driveAt(40);
  // A value the car did not produce shows that the paused frame leaves the field alone and does
  // not just write the same number again.
  g.driftScore = 7;  // a stale reading stays too
  engine.frame(kStep);
  EXPECT_EQ(g.carSpeed, speed);
  EXPECT_EQ(g.gearRatio, revs);
  EXPECT_EQ(g.gearNum, gear);
  EXPECT_EQ(g.driftScore, 7);
  EXPECT_NE(car->gearNum, gear) << "the car itself carried on";
  g.pauseOn = 0;
  engine.frame(kStep);
  // 2.5 times 40 is 100, with some room for the speed lost over the two steps.
  EXPECT_NEAR(g.carSpeed, 100, 4);
}

TEST_F(CarPhysicsTest, RearGripComesBackLinearlyOverASecondAfterTheHandbrake) {
  ground({0, -1, 0}, {4000, 2, 4000});
  buildCar();
  driveAt(30);
  key("space", true);
  steps(5);
  // While the handbrake is held the rear slip value is raised to 2, the starting point of the
  // return below.
  EXPECT_EQ(car->wheelColliderRL->sidewaysFriction.extremumSlip, 2);
  EXPECT_EQ(car->wheelColliderRR->brakeTorque, CarPhysUpd::kHandbrakeTorque);
  key("space", false);
  // The front keeps its own curve throughout.
  const float front = car->wheelColliderFL->sidewaysFriction.extremumSlip;
  // The counts add up to 1, 13, 38, 50 and 75 steps after release. The value falls by 0.02 a step
  // from 2, so 13 steps give 2 - 0.26 = 1.74, and 50 steps, one second, give 1.0. The last row
  // checks that it stops there.
  struct {
    int steps;
    float extremum;
  } const after[] = {{1, 1.98f}, {12, 1.74f}, {25, 1.24f}, {12, 1.0f}, {25, 1.0f}};
  int total = 0;
  for (const auto& at : after) {
    steps(at.steps);
    total += at.steps;
    EXPECT_NEAR(car->wheelColliderRL->sidewaysFriction.extremumSlip, at.extremum, 1e-4f)
        << total << " steps after release";
    EXPECT_NEAR(car->wheelColliderRR->sidewaysFriction.extremumSlip, at.extremum, 1e-4f);
  }
  EXPECT_EQ(car->wheelColliderFL->sidewaysFriction.extremumSlip, front);
  // The car is still rolling, so the standing hold has not taken over from the released handbrake.
  EXPECT_EQ(car->wheelColliderRR->brakeTorque, 0);
}

}  // namespace
}  // namespace dd
