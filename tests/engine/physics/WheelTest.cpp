/*
 * Drives a four-wheeled test car through the physics world and checks the wheel model by what the
 * car and its wheels do: rest height and load, standing still, rolling speed, slip, locking, the
 * handbrake, and the push on whatever lies underneath. buildCar makes the car and settledCar drops
 * it on the ground and lets it come to rest; tests then set torques, steering or velocity, step
 * the world, and read wheel hits and body motion. Both the car and the ground belong to the test's
 * engine, so a test that needs several cars in the same place destroys one and steps before
 * building the next.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace dd {
namespace {

// Indexes TestCar::wheel and must keep the order of the mounts and names in buildCar: front before
// rear, left before right.
enum { FL, FR, RL, RR };

// The starting numbers of a 1500 kg car: centre of mass 0.45 m above the ground at rest.
struct TestCar {
  // These pointers do not own anything: once the root is destroyed through the engine, the whole
  // struct must no longer be used.
  GameObject* root;
  RigidBody* body;
  WheelCollider* wheel[4];

  // Comes to 0.555 m. buildCar sets neither the wheel radius nor the suspension travel, so 0.33
  // and 0.3 have to match WheelCollider's defaults; 0.75 is what the spring target of 0.25 leaves
  // of the travel.
  static constexpr float kRestHeight = 0.33f + 0.75f * 0.3f;  // radius + rest extension

  glm::vec3 position() const { return root->transform().position(); }
  // Measures from the mount to the wheel centre along the car's own up axis, so it also holds on a
  // slope. It grows as the wheel drops, up to 0.3 at full droop.
  float extension(int i) const {
    glm::vec3 p;
    glm::quat q;
    wheel[i]->getWorldPose(p, q);
    return glm::dot(wheel[i]->transform().position() - p, root->transform().up());
  }
  // Speed over radius gives radians per second, then turns per minute: 13 m/s is 39.4 rad/s, or
  // about 376 rpm.
  float rpmFor(float speed) const { return speed / 0.33f * 60 / (2 * glm::pi<float>()); }
  WheelHit hit(int i) const {
    WheelHit h;
    EXPECT_TRUE(wheel[i]->getGroundHit(h)) << i;
    return h;
  }
};

TestCar buildCar(Engine& e, const glm::vec3& pos, const glm::quat& rot = {1, 0, 0, 0}) {
  TestCar car;
  car.root = &e.create("MainCar");
  car.root->transform().setPositionAndRotation(pos, rot);
  auto& chassis = e.create("collider", car.root).add<BoxCollider>();
  chassis.size = {1.8f, 0.5f, 4.2f};
  chassis.center = {0, 0.2f, 0};
  chassis.friction = 0.1f;
  car.body = &car.root->add<RigidBody>();
  car.body->mass = 1500;
  // The standstill tests must measure what the wheels do, which a sleeping body would hide.
  car.body->neverSleep = true;
  // Given relative to the root, which rests at 0.555 m: 0.45 - 0.555 = -0.105, just below it.
  car.body->setCenterOfMass({0, 0.45f - TestCar::kRestHeight, 0});
  const glm::vec3 mounts[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
  const char* names[4] = {"WH_FL", "WH_FR", "WH_RL", "WH_RR"};
  for (int i = 0; i < 4; ++i) {
    GameObject& w = e.create(names[i], car.root);
    w.transform().setLocalPosition(mounts[i]);
    car.wheel[i] = &w.add<WheelCollider>();
    car.wheel[i]->suspensionSpring = {35000, 4500, 0.25f};
  }
  return car;
}

struct TurnResult {
  // The slips are absolute values, so turns can be compared whatever their sign; the body slip is
  // the angle between where the car points and where it moves.
  float rearSlip, frontSlip, bodySlipDeg;
};

class WheelTest : public PhysicsTest {
 protected:
  WheelTest() { ground(); }
  // Starts 0.1 m above rest height at the origin, so only one such car fits at a time.
  TestCar settledCar() {
    TestCar car = buildCar(engine, {0, TestCar::kRestHeight + 0.1f, 0});
    seconds(2);
    return car;
  }
  TurnResult turn(TestCar& car, bool handbrake);
};

// Drives at 20 m/s into a gentle right turn (3 degrees of steer) for a second, with or
// without the handbrake's curve change, and reports the slips at the end.
TurnResult WheelTest::turn(TestCar& car, bool handbrake) {
  car.body->setVelocity({0, 0, 20});
  // Lets the wheels get up to the speed the body was just given before any steering.
  step(25);
  for (int i = 0; i < 50; ++i) {
    car.wheel[FL]->steerAngle = car.wheel[FR]->steerAngle = 3;
    if (handbrake) {
      for (int w : {RL, RR}) {
        car.wheel[w]->brakeTorque = 23000;
        // Moves the peak of the sideways curve out to a slip of 2, so the same slip angle gives
        // less side force. It stays set on the car, as the brake torque does, which is why each
        // run gets a fresh car.
        car.wheel[w]->sidewaysFriction.extremumSlip = 2;
      }
    }
    step(1);
  }
  glm::vec3 v = car.body->localVelocity();
  WheelHit rear, front;
  car.wheel[RR]->getGroundHit(rear);
  car.wheel[FR]->getGroundHit(front);
  return {std::abs(rear.sidewaysSlip), std::abs(front.sidewaysSlip),
          glm::degrees(std::atan2(std::abs(v.x), std::abs(v.z)))};
}

TEST(WheelFrictionCurve, RisesToTheExtremumAndEasesToTheAsymptote) {
  WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  EXPECT_FLOAT_EQ(c.evaluate(0), 0);
  EXPECT_FLOAT_EQ(c.evaluate(0.4f), 1);
  // Halfway between slips 0.4 and 0.8, the value is halfway between 1 and 0.5.
  EXPECT_FLOAT_EQ(c.evaluate(0.6f), 0.75f) << "halfway down the ease";
  EXPECT_FLOAT_EQ(c.evaluate(0.8f), 0.5f);
  EXPECT_FLOAT_EQ(c.evaluate(5), 0.5f);
  EXPECT_FLOAT_EQ(c.evaluate(-0.4f), -1) << "the sign carries over";
  EXPECT_NEAR(c.evaluate(0.001f) / 0.001f, 1 / 0.4f, 0.01f) << "slope ye/xe at 0";
  EXPECT_LT(c.evaluate(0.39f), 1);
  // Under the handbrake (extremum 2) a sideways slip never passes the rising part.
  WheelFrictionCurve hand{2.0f, 1.0f, 0.5f, 0.75f, 1.0f};
  // Sideways slip is an angle, so a quarter turn, about 1.57, is the most it can be, and that is
  // still short of the peak at 2.
  EXPECT_LT(hand.evaluate(glm::pi<float>() / 2), 1);
  EXPECT_LT(hand.evaluate(0.2f), 0.15f);
}

TEST_F(WheelTest, TheCarSettlesAtTheTargetAndDoesNotCreep) {
  TestCar car = settledCar();
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(car.extension(i), 0.75f * 0.3f, 0.01f) << "wheel " << i;
    // 1500 * 9.81 / 4 is about 3679 N a wheel.
    EXPECT_NEAR(car.hit(i).force, 1500 * 9.81f / 4, 150) << "an equal share of the weight";
  }
  EXPECT_NEAR(car.position().y, TestCar::kRestHeight, 0.01f);
  glm::vec3 before = car.position();
  seconds(10);
  glm::vec3 moved = car.position() - before;
  EXPECT_LT(glm::length(glm::vec2(moved.x, moved.z)), 0.005f);
  EXPECT_LT(std::abs(moved.y), 0.002f);
  EXPECT_LT(glm::length(car.body->velocity()), 0.01f);
}

TEST_F(WheelTest, ABrakedCarStandsStillOnASlope) {
  GameObject& ramp = box("Ramp", {0, 0, 0}, {40, 1, 40});
  ramp.transform().setEulerAngles({-10, 0, 0});  // rises toward +z
  ramp.transform().setPosition({0, 2, 0});
  const glm::vec3 up = ramp.transform().up();
  // Half the ramp's thickness plus the rest height, measured along the ramp's normal, with 5 cm to
  // drop.
  TestCar car = buildCar(engine, glm::vec3(0, 2, 0) + up * (0.5f + TestCar::kRestHeight + 0.05f),
                         ramp.transform().rotation());
  car.wheel[RL]->brakeTorque = car.wheel[RR]->brakeTorque = 10000;
  // The drop and settling must be over before the position is noted, or they would count as
  // sliding. Gravity pulls the car down the slope with about 1500 * 9.81 * sin 10°, or 2555 N.
  seconds(2);
  glm::vec3 before = car.position();
  seconds(5);
  EXPECT_LT(glm::distance(car.position(), before), 0.01f);
}

TEST_F(WheelTest, PushedForwardItRollsWithMatchingWheelSpeed) {
  TestCar car = settledCar();
  car.wheel[FL]->motorTorque = car.wheel[FR]->motorTorque = 0.1f;  // as the car code does
  for (int i = 0; i < 150; ++i) {
    // 6000 N on 1500 kg is 4 m/s², so three seconds give nearly 12 m/s; the check for more than 10
    // leaves room for losses.
    car.body->addForce(car.root->transform().forward() * 6000.0f);
    step();
  }
  float speed = car.body->localVelocity().z;
  EXPECT_GT(speed, 10);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(car.wheel[i]->rpm(), car.rpmFor(speed), car.rpmFor(speed) * 0.02f) << i;
    EXPECT_NEAR(car.hit(i).forwardSlip, 0, 0.02f) << i;
  }
  EXPECT_NEAR(car.position().x, 0, 0.05f) << "straight ahead";
  // The visual spin turns the wheel forward about its own x axis.
  glm::vec3 p;
  glm::quat q;
  car.wheel[FL]->getWorldPose(p, q);
  EXPECT_NEAR(p.y, 0.33f, 0.02f);
}

// Rolling resistance slows a coasting car at its fraction of g whichever way it rolls, and
// stops it without pushing it back the other way.
TEST_F(WheelTest, RollingResistanceStopsACoastingCarEitherWay) {
  const float directions[2] = {1, -1};
  TestCar cars[2];
  for (int c = 0; c < 2; ++c) {
    // Both cars run in one world, 6 m apart, which their 1.8 m wide bodies never bridge.
    cars[c] = buildCar(engine, {c * 6.0f, TestCar::kRestHeight + 0.1f, 0});
    for (WheelCollider* w : cars[c].wheel) {
      w->motorTorque = 0.1f;  // as the car code leaves them: rolling freely
      // A fraction of g: half of it slows the car by 4.9 m/s each second, so 10 m/s becomes about
      // 5.1 after one second and nothing soon after two.
      w->rollingResistance = 0.5f;
    }
  }
  seconds(2);
  for (int c = 0; c < 2; ++c) cars[c].body->setVelocity({0, 0, 10 * directions[c]});
  seconds(1);
  for (int c = 0; c < 2; ++c)
    EXPECT_NEAR(cars[c].body->localVelocity().z * directions[c], 10 - 0.5f * 9.81f, 0.4f)
        << "one second at half a g, " << directions[c];
  // Speeds are multiplied by the direction, so forward is positive for both cars, and the lowest
  // value seen would show a car being pushed back after it stopped.
  float leastForward[2] = {10, 10};
  for (int i = 0; i < 150; ++i) {
    step();
    for (int c = 0; c < 2; ++c)
      leastForward[c] =
          std::min(leastForward[c], cars[c].body->localVelocity().z * directions[c]);
  }
  for (int c = 0; c < 2; ++c) {
    EXPECT_NEAR(cars[c].body->localVelocity().z, 0, 0.05f) << directions[c];
    EXPECT_GT(leastForward[c], -0.05f) << "never rolled back, " << directions[c];
  }
}

TEST_F(WheelTest, SlidingSidewaysReadsTheSlipAngleOfTheModel) {
  struct Case {
    float slideDeg;
    float slip;
  };
  // atan(v sin a / (v cos a + 1)) at 20 m/s: 15 degrees is the smoke threshold of 0.25.
  for (Case c : {Case{15, 0.2495f}, Case{-15, -0.2495f}, Case{28, 0.4658f}, Case{0, 0}}) {
    TestCar car = settledCar();
    float a = glm::radians(c.slideDeg);
    // The car still faces +z; only its velocity is turned. At 15 degrees that is 5.18 / (19.32 +
    // 1) = 0.255, whose arc tangent is 0.2495.
    car.body->setVelocity(glm::vec3(std::sin(a), 0, std::cos(a)) * 20.0f);
    // A single step, so the slip is read before the tyres have had time to straighten the car.
    step();
    EXPECT_NEAR(car.hit(RR).sidewaysSlip, c.slip, 0.01f) << c.slideDeg;
    EXPECT_NEAR(car.hit(FL).sidewaysSlip, c.slip, 0.01f) << c.slideDeg;
    engine.destroy(*car.root);
    step();
  }
}

TEST_F(WheelTest, FullBrakeTorqueLocksAWheelWithinAStep) {
  TestCar car = settledCar();
  car.body->setVelocity({0, 0, 15});
  seconds(0.5f);
  ASSERT_GT(car.wheel[RR]->rpm(), car.rpmFor(13));
  car.wheel[RL]->brakeTorque = car.wheel[RR]->brakeTorque = 23000;
  step();
  // Exactly zero: the brake may stop the wheel but must not turn it backwards, however large the
  // torque.
  EXPECT_EQ(car.wheel[RR]->rpm(), 0);
  EXPECT_EQ(car.wheel[RL]->rpm(), 0);
  step();
  EXPECT_LT(car.hit(RR).forwardSlip, -0.9f) << "a locked wheel slides";
  EXPECT_GT(car.wheel[FL]->rpm(), car.rpmFor(12)) << "the unbraked front keeps rolling";
  // Locked rear wheels stop the car; then they hold it still.
  seconds(8);
  EXPECT_LT(glm::length(car.body->velocity()), 0.05f);
}

TEST_F(WheelTest, TheHandbrakeCurveLetsTheRearStepOutWhileTheFrontHolds) {
  TestCar gripCar = settledCar();
  TurnResult grip = turn(gripCar, false);
  engine.destroy(*gripCar.root);
  step();
  TestCar slideCar = settledCar();
  TurnResult slide = turn(slideCar, true);
  EXPECT_LT(grip.rearSlip, 0.1f);
  EXPECT_GT(slide.rearSlip, 0.25f) << "smoke";
  EXPECT_GT(slide.rearSlip, 3 * grip.rearSlip);
  EXPECT_GT(slide.rearSlip, 1.3f * slide.frontSlip) << "the rear leads: oversteer";
  EXPECT_NEAR(grip.rearSlip, grip.frontSlip, 0.02f) << "without it the car stays balanced";
  EXPECT_GT(slide.bodySlipDeg, 3 * grip.bodySlipDeg);
}

TEST_F(WheelTest, TheWheelsPushBackOnABodyUnderThem) {
  GameObject& deck = box("Deck", {0, 3, 0}, {10, 0.2f, 10});
  auto& raft = deck.add<RigidBody>();
  raft.mass = 3000;
  raft.useGravity = false;  // floats: only the car's weight moves it
  // The deck's top is at 3.1, so the wheels start at rest height on it. Moving as one, car and
  // raft would gain 14715 N / 4500 kg = 3.3 m/s², about 1.6 m/s in half a second, well past the
  // 0.5 asked for.
  TestCar car = buildCar(engine, {0, 3.1f + TestCar::kRestHeight, 0});
  seconds(0.5f);
  EXPECT_TRUE(car.wheel[FL]->isGrounded());
  EXPECT_EQ(car.hit(FL).collider, deck.get<BoxCollider>());
  EXPECT_LT(raft.velocity().y, -0.5f) << "pressed down by the car's weight";
}

// A car pushed forward into a thin upright post, as a driver holding the throttle pushes it:
// on a round post it slides off to the side it met it on; on a plain one its flat front is
// pinned there.
TEST_F(WheelTest, ACarPushedIntoARoundPostSlidesOffItsSide) {
  struct Case {
    float offsetM;  // of the post, to the car's right
    bool round;
    bool passes;
  };
  const Case cases[] = {{0, true, true}, {0.05f, true, true}, {-0.3f, true, true},
                        {0.7f, true, true}, {0.3f, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offsetM << (c.round ? " round" : " plain"));
    GameObject& post = engine.create("trunk");
    post.transform().setPosition({c.offsetM, 0, 6});
    auto& capsule = post.add<CapsuleCollider>();
    capsule.radius = 0.18f;
    capsule.height = 3;
    capsule.center = {0, 1.5f, 0};
    capsule.roundPost = c.round;
    capsule.friction = 0.2f;
    TestCar car = buildCar(engine, {0, TestCar::kRestHeight + 0.1f, 0});
    float sideM = 0;
    for (int i = 0; i < 250; ++i) {
      // 3 m/s² for the car's mass, applied along its own forward axis, so the push turns with the
      // car as it slews round the post.
      car.body->addRelativeForce({0, 0, 1500 * 3.0f});
      step();
      sideM = car.position().x - c.offsetM;
    }
    EXPECT_EQ(car.position().z > 8, c.passes) << "at z " << car.position().z;
    // Met dead centre, the post favours neither side, so that case only has to get past.
    if (c.passes && c.offsetM != 0) {
      // With the post on the right the car must end up to its left, and the other way round. The
      // sign makes both positive, and 0.9 is half the body's width.
      EXPECT_GT(-sideM * (c.offsetM > 0 ? 1 : -1), 0.9f) << "by the side it was met on";
    }
    engine.destroy(*car.root);
    engine.destroy(post);
    step();
  }
}

TEST_F(WheelTest, AWheelInTheAirHangsAtFullDroopAndReadsNoHit) {
  TestCar car = buildCar(engine, {0, 5, 0});
  // All the steps of this test together last under half a second, so the car, dropped from 5 m, is
  // still in the air at the end.
  step();
  EXPECT_FALSE(car.wheel[FL]->isGrounded());
  EXPECT_NEAR(car.extension(FL), 0.3f, 1e-4f);
  car.wheel[FL]->motorTorque = 50;
  step(10);
  EXPECT_GT(car.wheel[FL]->rpm(), 0) << "motor torque spins a free wheel";
  car.wheel[FL]->motorTorque = 0;
  car.wheel[FL]->brakeTorque = 23000;
  step();
  EXPECT_EQ(car.wheel[FL]->rpm(), 0);
  car.wheel[FL]->motorTorque = 50;
  // The same motor torque spun the wheel up earlier, so a brake of 1 against 50 shows that the
  // brake is not simply subtracted from the motor.
  car.wheel[FL]->brakeTorque = 1;
  step(10);
  EXPECT_EQ(car.wheel[FL]->rpm(), 0) << "any brake torque holds a stopped wheel";
}

}  // namespace
}  // namespace dd
