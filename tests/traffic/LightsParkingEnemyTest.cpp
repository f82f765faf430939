/*
 * Checks the crossing lights, the blinking lamp, the parking spots and the enemy car by building
 * small scenes on TrafficFixture and reading the components' public fields afterwards. Time-driven
 * behaviour is stepped with frameOf and frames, while trigger handlers, and in places the enemy's
 * update, are called directly so that a case doesn't depend on real overlaps. Random draws are
 * seeded, which keeps the parking results repeatable. Enemy cases start from a sleeping car, so
 * wake or a zone has to come before torque or steering is expected.
 */
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "traffic/EnemyCar.h"
#include "traffic/EnemyLOS.h"
#include "traffic/EnemyZone.h"
#include "traffic/ParkingCar.h"
#include "traffic/ParkingNode.h"
#include "traffic/TrafLights.h"
#include "traffic/TrafficCLight.h"
#include "traffic/TrafficFixture.h"

namespace dd::test {
namespace {

class LightsTest : public TrafficFixture {
 protected:
  // Only CLigh_A is switched off, so a crossing starts with B showing and its first switch turns A
  // on.
  TrafficCLight& crossing() {
    GameObject& x = e().create("Crossing");
    auto& lights = x.add<TrafficCLight>();
    lights.CLigh_A = e().create("CLigh_A", &x);
    lights.CLigh_B = e().create("CLigh_B", &x);
    lights.CLigh_A->setActive(false);
    return lights;
  }
};

TEST_F(LightsTest, PhasesAlternateEverySevenSecondsOnSteadyFrames) {
  TrafficCLight& lights = crossing();
  int frame = 0;
  // Takes a total frame number, not a number of extra frames, because frame keeps its value
  // between calls.
  auto until = [&](int n) {
    for (; frame < n; ++frame) frameOf(0.5f);
  };
  until(14);
  EXPECT_FALSE(lights.CLigh_A->activeSelf()) << "count 7.0 is not past 7";
  until(15);
  EXPECT_TRUE(lights.CLigh_A->activeSelf());
  EXPECT_FALSE(lights.CLigh_B->activeSelf());
  // The first switch came at count 7.5. Had the extra 0.5 been kept, 14 more frames would reach
  // 7.5 and switch here; A still showing proves the count restarted from zero.
  until(29);
  EXPECT_TRUE(lights.CLigh_A->activeSelf());
  until(30);
  EXPECT_FALSE(lights.CLigh_A->activeSelf());
  EXPECT_TRUE(lights.CLigh_B->activeSelf());
}

TEST_F(LightsTest, OneLongFrameSwitchesOnceAndTheNextPhaseStillLastsSevenSeconds) {
  TrafficCLight& lights = crossing();
  frameOf(8);
  EXPECT_TRUE(lights.crossSwitch);
  EXPECT_TRUE(lights.CLigh_A->activeSelf());
  // 360 frames make 6 s, still inside the phase; the 61 that follow bring it to about 7.02 s, just
  // past the limit.
  frames(6 * 60, 1.0f / 60);
  EXPECT_TRUE(lights.CLigh_A->activeSelf()) << "phase B not before 7 s";
  frames(61, 1.0f / 60);
  EXPECT_TRUE(lights.CLigh_B->activeSelf());
}

TEST_F(LightsTest, LampBlinksAFirstSecondOnAndDropsTheOvershoot) {
  GameObject& lamp = e().create("Lamp");
  lamp.add<MeshFilter>();
  auto& mesh = lamp.add<MeshRenderer>();
  auto& blink = lamp.add<TrafLights>();
  const bool lit[] = {true, true, true, false, false, false, false, true};  // 0.3 .. 2.1, then 0.3
  for (bool expected : lit) {
    frameOf(0.3f);
    EXPECT_EQ(mesh.enabled(), expected) << blink.crossCount;
  }
  // The seventh frame reaches 2.1 and the count starts over. Carrying the extra 0.1 would give 0.4
  // here instead of 0.3.
  EXPECT_NEAR(blink.crossCount, 0.3f, 1e-4f);
}

class ParkingTest : public TrafficFixture {};

TEST_F(ParkingTest, SpotsFillOnceByTypeAndStayFilled) {
  trafficList();
  e().random().seed(11);
  Collider& v = volume();
  for (int type : {0, 2}) {
    auto& spot = e().create("parking").add<ParkingNode>();
    spot.typeNode = type;
    for (int i = 0; i < 100; ++i) spot.onTriggerEnter(v);
    EXPECT_FALSE(spot.parked) << type;
  }
  auto& spot = e().create("parking").add<ParkingNode>();
  int entries = 0;
  // The cap turns a spot that never fills into a failed assertion below instead of an endless
  // loop.
  while (!spot.parked && entries < 200) {
    spot.onTriggerEnter(v);
    ++entries;
  }
  ASSERT_TRUE(spot.parked);
  // Counts over the whole scene, so a total of one also shows that the spots of types 0 and 2 made
  // no car.
  const size_t cars = [&] {
    size_t n = 0;
    for (auto& o : e().objects()) n += o->name() == "ParkedCar" && !o->destroyed();
    return n;
  }();
  EXPECT_EQ(cars, 1u);
  for (int i = 0; i < 100; ++i) spot.onTriggerEnter(v);  // back again: it stays as it is
  size_t after = 0;
  for (auto& o : e().objects()) after += o->name() == "ParkedCar" && !o->destroyed();
  EXPECT_EQ(after, 1u);
}

TEST_F(ParkingTest, EarlyMissesDoNotUseUpTheSpotAndTheCarLeavesWithTheVolume) {
  trafficList();
  Collider& v = volume();
  // Seeds whose first draws miss: the spot still fills on a later entry.
  int lateFills = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    e().random().seed(seed);
    auto& spot = e().create("parking").add<ParkingNode>();
    int entries = 0;
    while (!spot.parked) {
      spot.onTriggerEnter(v);
      ++entries;
    }
    // Adds one for each seed that needed at least five entries, meaning four or more misses came
    // first.
    lateFills += entries >= 5;
  }
  EXPECT_GT(lateFills, 0);
  GameObject& car = e().create("ParkedCar");
  car.add<ParkingCar>();
  // The Ref tests false once its object is gone, so the car can be checked after removal without
  // touching a dead reference.
  Ref<GameObject> held(car);
  car.get<ParkingCar>()->onTriggerExit(other("MainCar"));
  frames();
  EXPECT_TRUE(held);
  car.get<ParkingCar>()->onTriggerExit(v);
  frames();
  EXPECT_FALSE(held);
}

class EnemyTest : public TrafficFixture {
 protected:
  // An enemy with four wheels on a ground plate, and the player's car at a distance ahead.
  EnemyCar& enemyAndPlayer(float distanceM) {
    GameObject& ground = e().create("Ground");
    // The plate is 1 thick and centred at -0.5, which puts its top at height 0.
    ground.add<BoxCollider>().size = {400, 1, 400};
    ground.transform().setPosition({0, -0.5f, 0});
    GameObject& root = e().create("EnemyCar");
    root.setTag("enemyCar");
    root.transform().setPosition({0, 0.6f, 0});
    root.add<RigidBody>().mass = 1400;
    root.add<BoxCollider>().size = {1.8f, 0.6f, 4.2f};
    auto& car = root.add<EnemyCar>();
    car.maxSpeed = 32;
    // Same order as the positions below: negative x is left, positive z is front.
    Ref<WheelCollider>* wheels[4] = {&car.wheelFL, &car.wheelFR, &car.wheelRL, &car.wheelRR};
    const glm::vec3 at[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
    for (int i = 0; i < 4; ++i) {
      GameObject& w = e().create("wheel", &root);
      w.transform().setLocalPosition(at[i]);
      *wheels[i] = w.add<WheelCollider>();
    }
    GameObject& player = e().create("MainCar");
    player.transform().setPosition({0, 0.6f, distanceM});
    physics_gravity();
    return car;
  }
  void physics_gravity() { e().system<PhysicsWorld>()->gravity = {0, -9.81f, 0}; }
};

TEST_F(EnemyTest, TorqueByDistanceBrakesUpCloseAndAtTopSpeed) {
  struct Case { const char* what; float distance; float speed; float motor, brake; };
  // Motor torque grows by 500 per metre, so 50 m gives 25000. The last row drives at 40 against a
  // limit of 39, and the brake replaces the motor although the player is far.
  for (Case c : {Case{"close", 10, 0, 0, 450000}, {"far", 50, 0, 25000, 0}, {"at top speed", 50, 40, 0, 450000}}) {
    EnemyCar& car = enemyAndPlayer(c.distance);
    frames(30);  // settled on its wheels
    car.wake();
    car.maxSpeed = c.speed > 0 ? c.speed - 1 : 32;
    car.gameObject().get<RigidBody>()->setVelocity({0, 0, c.speed});
    // Called directly so that no physics step alters the velocity just set.
    car.update();
    // The 5% margin allows for the distance changing a little while the car settles; rows
    // expecting zero get a margin of 1.
    EXPECT_NEAR(car.wheelFR->motorTorque, c.motor, c.motor * 0.05f + 1) << c.what;
    EXPECT_EQ(car.wheelFL->motorTorque, car.wheelFR->motorTorque) << c.what;
    EXPECT_EQ(car.wheelFL->brakeTorque, c.brake) << c.what;
    EXPECT_EQ(car.wheelRL->motorTorque, 0) << "rear wheels roll free";
    // Each pass builds objects with the same names, so the old ones must go, and a frame must run,
    // before the next pass looks them up.
    e().destroy(car.gameObject());
    e().destroy(*e().find("MainCar"));
    e().destroy(*e().find("Ground"));
    frames();
  }
}

TEST_F(EnemyTest, SideSensorsSteerAwayFromWalls) {
  EnemyCar& car = enemyAndPlayer(50);
  car.wake();
  auto& left = e().create("left").add<EnemyLOS>();
  left.enemyCar = car;
  auto& right = e().create("right").add<EnemyLOS>();
  right.enemyCar = car;
  right.LOSSide = false;
  Collider& wall = other("Wall", "mapCollision");
  Collider& kerbside = other("Lamp");
  struct Case { Collider* leftMet; Collider* rightMet; float steer; };
  // The rows share one car, so the last also proves that meeting an untagged collider clears a
  // wall met earlier. With walls on both sides the right sensor's angle wins.
  for (Case c : {Case{&wall, &kerbside, -25}, {&kerbside, &wall, 25}, {&wall, &wall, 25}, {&kerbside, &kerbside, 0}}) {
    left.onTriggerEnter(*c.leftMet);
    right.onTriggerEnter(*c.rightMet);
    car.update();
    EXPECT_EQ(car.wheelFL->steerAngle, c.steer);
    EXPECT_EQ(car.wheelFR->steerAngle, c.steer);
  }
}

TEST_F(EnemyTest, AsleepUntilThePlayerOrAZoneWakesIt) {
  EnemyCar& car = enemyAndPlayer(30);
  frames(30);
  EXPECT_FALSE(car.enemyZone);
  EXPECT_FALSE(car.PlayerCar);
  EXPECT_EQ(car.wheelFR->motorTorque, 0);
  car.onTriggerEnter(other("collider", "carPlayer"));
  EXPECT_FALSE(car.enemyZone) << "only the tag the player's car root carries wakes it";
  auto& zone = e().create("EnemyZone").add<EnemyZone>();
  // The zone is handed the enemy's own collider and wakes the car it belongs to, which also fills
  // in PlayerCar.
  zone.onTriggerEnter(*car.gameObject().get<Collider>());
  EXPECT_TRUE(car.enemyZone);
  EXPECT_EQ(car.PlayerCar.get(), e().find("MainCar"));
}

// A player five kilometres off asks for 2.5 MN*m on each front wheel: the car must stay a
// car, with finite numbers, however it copes.
TEST_F(EnemyTest, HugeTorquesLeaveEverythingFinite) {
  EnemyCar& car = enemyAndPlayer(5000);
  // A limit this high keeps the top-speed brake from cutting off the huge torque.
  car.maxSpeed = 1e6f;
  car.wake();
  frames(300);
  const glm::vec3 p = car.transform().position();
  const glm::vec3 v = car.gameObject().get<RigidBody>()->velocity();
  for (float x : {p.x, p.y, p.z, v.x, v.y, v.z, car.wheelFL->rpm(), car.carSpeed}) EXPECT_TRUE(std::isfinite(x));
}

}  // namespace
}  // namespace dd::test
