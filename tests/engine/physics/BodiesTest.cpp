#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"

namespace dd {
namespace {

TEST_F(PhysicsTest, ABoxDroppedForOneSecondFallsFourPointNineMetres) {
  GameObject& o = box("Box", {0, 100, 0}, {1, 1, 1});
  o.add<RigidBody>();
  seconds(1);
  EXPECT_NEAR(100 - o.transform().position().y, 4.905f, 4.905f * 0.05f);
  EXPECT_NEAR(o.get<RigidBody>()->velocity().y, -9.81f, 0.3f);
}

TEST_F(PhysicsTest, NoStepWhileTheTimeScaleIsZero) {
  GameObject& o = box("Box", {0, 10, 0}, {1, 1, 1});
  o.add<RigidBody>();
  engine.time().setTimeScale(0);
  for (int i = 0; i < 30; ++i) engine.frame(1 / 60.f);
  EXPECT_FLOAT_EQ(o.transform().position().y, 10);
}

TEST_F(PhysicsTest, ChildCollidersMakeOneBodyAroundItsCentreOfMass) {
  ground();
  GameObject& car = engine.create("Car");
  car.transform().setPosition({0, 3, 0});
  // Collider first, body second: the body claims colliders that were static before it.
  GameObject& front = box("Front", {0, 3, 1}, {1, 1, 1});
  front.setParent(&car);
  GameObject& rear = box("Rear", {0, 3, -1}, {1, 1, 1});
  rear.setParent(&car);
  auto& rb = car.add<RigidBody>();
  rb.mass = 100;
  EXPECT_NEAR(rb.centerOfMass().z, 0, 1e-4f);
  EXPECT_NEAR(rb.centerOfMass().y, 0, 1e-4f);
  seconds(2);
  // Both boxes rest on the ground as one rigid piece: 0.5 m up, 2 m apart.
  EXPECT_NEAR(car.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(glm::distance(front.transform().position(), rear.transform().position()), 2, 1e-3f);

  // A child with a body of its own keeps its colliders to itself.
  GameObject& trailer = box("Trailer", {0, 3, -4}, {1, 1, 1});
  trailer.setParent(&car);
  auto& trailerBody = trailer.add<RigidBody>();
  EXPECT_EQ(trailer.get<BoxCollider>()->attachedRigidbody(), &trailerBody);
  EXPECT_EQ(front.get<BoxCollider>()->attachedRigidbody(), &rb);
  EXPECT_NEAR(rb.centerOfMass().z, 0, 1e-4f);
  engine.destroy(trailer);
  step();

  rb.setCenterOfMass({0, -0.4f, 0.5f});
  EXPECT_NEAR(glm::length(rb.worldCenterOfMass() - car.transform().position() -
                          car.transform().rotation() * glm::vec3(0, -0.4f, 0.5f)),
              0, 1e-4f);
  EXPECT_NEAR(car.transform().position().y, 0.5f, 0.03f) << "setting the centre keeps the pose";
}

TEST_F(PhysicsTest, ForcesImpulsesAndLocalVelocity) {
  struct Case {
    ForceMode mode;
    glm::vec3 expected;  // velocity after one step of (10, 0, 0) on a 2 kg body
  };
  const Case cases[] = {
      {ForceMode::Force, {0.1f, 0, 0}},
      {ForceMode::Acceleration, {0.2f, 0, 0}},
      {ForceMode::Impulse, {5, 0, 0}},
      {ForceMode::VelocityChange, {10, 0, 0}},
  };
  float x = 0;
  for (const Case& c : cases) {
    GameObject& o = box("B", {x += 10, 0, 0}, {1, 1, 1});
    o.transform().setEulerAngles({0, 90, 0});  // facing +x
    auto& rb = o.add<RigidBody>();
    rb.mass = 2;
    rb.useGravity = false;
    rb.addForce({10, 0, 0}, c.mode);
    step();
    EXPECT_NEAR(rb.velocity().x, c.expected.x, 1e-3f) << static_cast<int>(c.mode);
    EXPECT_NEAR(rb.localVelocity().z, c.expected.x, 1e-3f) << "forward in its own axes";
    engine.destroy(o);
  }
}

TEST_F(PhysicsTest, TeleportedBodiesAndMovedStaticsAreTakenIntoBullet) {
  GameObject& wall = box("Wall", {0, 0, 5}, {10, 10, 1});
  auto& rb = ball("Ball", {0, 0, 0}, {0, 0, 0});
  rb.transform().setPosition({3, 0, 0});  // a plain transform move teleports the body
  step();
  EXPECT_NEAR(rb.transform().position().x, 3, 1e-4f);
  wall.transform().setPosition({0, 0, 20});
  RaycastHit hit;
  step();
  ASSERT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.point.z, 19.5f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTargetAndPushDynamicOnes) {
  ground();
  GameObject& pusher = box("Pusher", {-3, 0.5f, 0}, {1, 1, 1});
  auto& k = pusher.add<RigidBody>();
  k.isKinematic = true;
  GameObject& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  crate.add<RigidBody>();
  for (int i = 0; i < 100; ++i) {
    k.movePosition(pusher.transform().position() + glm::vec3(0.05f, 0, 0));
    step();
  }
  EXPECT_NEAR(pusher.transform().position().x, 2, 1e-3f);
  EXPECT_NEAR(k.velocity().x, 2.5f, 1e-2f);
  EXPECT_GT(crate.transform().position().x, 2.5f) << "pushed ahead";
}

// A body grips with its colliders' friction: on a 15 degree slope of full grip a slippery
// block slides away and a grippy one stays.
TEST_F(PhysicsTest, ABodyTakesItsCollidersFriction) {
  GameObject& slope = box("Slope", {0, -0.5f, 0}, {20, 1, 40});
  slope.transform().setRotation(eulerToQuat({-15, 0, 0}));
  slope.get<BoxCollider>()->friction = 1;
  RigidBody* blocks[2];
  const float frictions[2] = {0.1f, 1.0f};
  for (int i = 0; i < 2; ++i) {
    GameObject& o = engine.create("Block");
    o.transform().setPositionAndRotation({i * 4.0f - 2, 0.6f, 0}, eulerToQuat({-15, 0, 0}));
    auto& c = o.add<BoxCollider>();
    c.size = {1, 1, 1};
    c.friction = frictions[i];
    blocks[i] = &o.add<RigidBody>();
  }
  seconds(1.5f);
  EXPECT_GT(glm::length(blocks[0]->velocity()), 2) << "0.1 slides";
  EXPECT_LT(glm::length(blocks[1]->velocity()), 0.05f) << "1.0 holds";
}

// A body that starts asleep stands as placed, however tippy, until something hits it.
TEST_F(PhysicsTest, ABodyStartingAsleepStandsUntilHit) {
  ground();
  GameObject& post = box("Post", {0, 4.02f, 0}, {0.2f, 8, 0.2f});
  post.transform().setRotation(eulerToQuat({0, 0, 2}));  // leaning: awake, it would topple
  auto& body = post.add<RigidBody>();
  body.mass = 150;
  body.startAsleep = true;
  auto leanDeg = [&] { return glm::degrees(std::acos(post.transform().up().y)); };
  seconds(3);
  EXPECT_NEAR(leanDeg(), 2, 0.01f);
  RigidBody& hit = ball("Ball", {-5, 1, 0}, {10, 0, 0});
  hit.mass = 100;
  seconds(3);
  EXPECT_GT(leanDeg(), 30) << "knocked over";
}

// A post built under an inactive parent (as the city is) and made a body again later, by a
// second body on the same object: the two drove one transform, and a ball passed through the
// post that a ray still found. The second body is refused; the post falls to the ball.
TEST_F(PhysicsTest, ASecondBodyOnAnObjectIsRefusedAndTheFirstIsStillHit) {
  ground();
  GameObject& city = engine.create("City");
  city.setActive(false);
  GameObject& post = engine.create("Post", &city);
  auto makeBody = [&] {
    for (Collider* c : post.getAll<Collider>()) c->setEnabled(false);
    auto& body = post.add<RigidBody>();
    body.mass = 150;
    body.startAsleep = true;
    auto& box = post.add<BoxCollider>();
    box.size = {0.2f, 8, 0.2f};
    box.center = {0, 4, 0};
  };
  makeBody();
  city.setActive(true);
  step();
  makeBody();
  EXPECT_EQ(engine.log().count("[physics] warning: 'Post' already has a rigid body; the second one is ignored"), 1);
  seconds(1);
  RigidBody& hit = ball("Ball", {-5, 1, 0}, {10, 0, 0});
  hit.mass = 100;
  seconds(3);
  EXPECT_GT(glm::degrees(std::acos(post.transform().up().y)), 30) << "knocked over";
}

TEST_F(PhysicsTest, RayAndSphereCastsFilterByLayerAndTriggers) {
  box("Near", {0, 0, 5}, {2, 2, 1}, /*trigger=*/true);
  box("Mid", {0, 0, 10}, {2, 2, 1}).setLayer(layers::kProps);
  box("Far", {0, 0, 20}, {2, 2, 1});
  box("Detector", {0, 0, 2}, {2, 2, 1}, true).setLayer(layers::kIgnoreRaycast);
  struct Case {
    LayerMask mask;
    QueryTriggers triggers;
    const char* expected;
  };
  const Case cases[] = {
      {kAllLayers, QueryTriggers::Ignore, "Mid"},
      {kAllLayers, QueryTriggers::Collide, "Near"},
      {kAllLayers & ~(1u << layers::kProps), QueryTriggers::Ignore, "Far"},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, 100, hit, c.mask, c.triggers));
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    ASSERT_TRUE(world->sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100, hit, c.mask, c.triggers));
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
  }
  RaycastHit hit;
  ASSERT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  EXPECT_FALSE(world->raycast({0, 0, 0}, {0, 0, 1}, 9, hit)) << "out of reach";
  EXPECT_FALSE(world->raycast({0, 0, 0}, {0, 0, 0}, 9, hit)) << "no direction";
  EXPECT_FALSE(world->raycast({0, 0, 0}, {0, 0, -1}, 100, hit));
}

TEST_F(PhysicsTest, TheCollisionMatrixLetsLayersPassThrough) {
  ground().setLayer(layers::kDefault);
  GameObject& ghost = box("Ghost", {0, 2, 0}, {1, 1, 1});
  ghost.setLayer(layers::kTraffic);
  ghost.add<RigidBody>();
  world->setLayersCollide(layers::kTraffic, layers::kDefault, false);
  EXPECT_FALSE(world->layersCollide(layers::kDefault, layers::kTraffic));
  seconds(1);
  EXPECT_LT(ghost.transform().position().y, -1) << "fell through the ground";
}

// Layers allowed to meet again while two colliders already overlap and neither moves:
// Bullet finds new pairs only for leaves that move, so the world offers them itself.
TEST_F(PhysicsTest, LayersAllowedToMeetAgainPushApartWhatAlreadyOverlaps) {
  box("Wall", {0, 0, 0}, {2, 2, 2}).setLayer(layers::kDefault);
  GameObject& ghost = box("Ghost", {1.4f, 0, 0}, {1, 1, 1});
  ghost.setLayer(layers::kTraffic);
  auto& body = ghost.add<RigidBody>();
  body.useGravity = false;
  body.neverSleep = true;
  world->setLayersCollide(layers::kTraffic, layers::kDefault, false);
  seconds(0.5f);
  EXPECT_NEAR(ghost.transform().position().x, 1.4f, 1e-3f) << "passes through, at rest";
  world->setLayersCollide(layers::kTraffic, layers::kDefault, true);
  seconds(0.5f);
  EXPECT_GT(ghost.transform().position().x, 1.45f) << "pushed out of the wall";
}

TEST_F(PhysicsTest, AStaticTriangleMeshHoldsABody) {
  auto mesh = std::make_shared<CollisionMesh>();
  mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  mesh->indices = {0, 2, 1, 0, 3, 2};
  engine.create("Road").add<MeshCollider>().mesh = mesh;
  // Content set the mesh after adding: re-read it.
  engine.find("Road")->get<MeshCollider>()->refresh();
  GameObject& o = box("Box", {0, 2, 0}, {1, 1, 1});
  o.add<RigidBody>();
  seconds(2);
  EXPECT_NEAR(o.transform().position().y, 0.5f, 0.03f);

  auto broken = std::make_shared<CollisionMesh>();
  broken->vertices = {{0, 0, 0}};
  broken->indices = {0, 1, 2};
  auto& bad = engine.create("Broken").add<MeshCollider>();
  bad.mesh = broken;
  bad.refresh();
  EXPECT_EQ(engine.log().count("[physics] warning: mesh collider 'Broken' has no usable triangles; ignored"), 1);
}

TEST_F(PhysicsTest, NonFiniteInputLeavesTheWorldWorking) {
  ground();
  GameObject& crate = box("Crate", {0, 2, 0}, {1, 1, 1});
  auto& rb = crate.add<RigidBody>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  rb.addForce({nan, 0, 0});
  rb.setVelocity({0, std::numeric_limits<float>::infinity(), 0});
  box("Broken", {5, 0, 0}, {1, 1, 1}).transform().setPosition({nan, 0, 0});
  GameObject& lost = box("Lost", {0, 2, 5}, {1, 1, 1});
  lost.add<RigidBody>();
  lost.transform().setPosition({0, nan, 5});  // a teleport to nowhere is not taken
  seconds(2);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
  EXPECT_TRUE(std::isfinite(rb.velocity().x));
  RaycastHit hit;
  EXPECT_TRUE(world->raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
}

// Components of an engine without a physics world do nothing and break nothing.
TEST(PhysicsWithoutWorld, ComponentsAreInert) {
  Engine e;
  GameObject& o = e.create("Car");
  auto& rb = o.add<RigidBody>();
  o.add<BoxCollider>();
  auto& wheel = e.create("Wheel", &o).add<WheelCollider>();
  auto& walker = e.create("Walker").add<CharacterController>();
  rb.addForce({1, 0, 0});
  rb.setVelocity({1, 2, 3});
  for (int i = 0; i < 10; ++i) e.frame(1 / 60.f);
  EXPECT_EQ(rb.velocity(), glm::vec3(0));
  EXPECT_FALSE(wheel.isGrounded());
  WheelHit hit;
  EXPECT_FALSE(wheel.getGroundHit(hit));
  EXPECT_EQ(walker.move({1, 0, 0}), 0);
  EXPECT_EQ(walker.transform().position(), glm::vec3(1, 0, 0));
  e.destroy(o);
  e.frame(1 / 60.f);
}

// The world may also arrive after the scene was built.
TEST(PhysicsWorldLate, TakesInComponentsThatExistedBefore) {
  Engine e;
  GameObject& o = e.create("Box");
  o.transform().setPosition({0, 10, 0});
  o.add<BoxCollider>();
  o.add<RigidBody>();
  e.addSystem(std::make_unique<PhysicsWorld>(e));
  for (int i = 0; i < 50; ++i) e.frame(Time::kFixedStep);
  EXPECT_LT(o.transform().position().y, 6);
}

}  // namespace
}  // namespace dd

namespace dd {
namespace {

// A spawn check: a box asks whether a solid on given layers stands there already.
TEST_F(PhysicsTest, CheckBoxFindsSolidsOnTheMasksLayersOnly) {
  GameObject& car = box("Car", {0, 0, 0}, {2, 1.4f, 4.5f});
  car.setLayer(layers::kTraffic);
  car.add<RigidBody>().useGravity = false;
  GameObject& child = box("Wing", {10, 0, 0}, {1, 1, 1});  // a second part of the same body
  child.setParent(&car);
  child.setLayer(layers::kTraffic);
  box("Zone", {0, 0, 30}, {4, 4, 4}, true).setLayer(layers::kTraffic);
  box("Wall", {0, 0, -30}, {4, 4, 4}).setLayer(layers::kDefault);
  step();
  const LayerMask cars = 1u << layers::kTraffic;
  struct Case {
    glm::vec3 at;
    LayerMask mask;
    bool expected;
    const char* what;
  };
  for (const Case& c : {Case{{0, 0, 2.5f}, cars, true, "over the body's end"},
                        Case{{10, 0, 0}, cars, true, "over the body's other part"},
                        Case{{0, 0, 6}, cars, false, "clear ahead of it"},
                        Case{{0, 0, 30}, cars, false, "a trigger never counts"},
                        Case{{0, 0, -30}, cars, false, "a solid on another layer"},
                        Case{{0, 0, -30}, kAllLayers, true, "the same solid, every layer"}})
    EXPECT_EQ(world->checkBox(c.at, {1, 0.7f, 2.25f}, glm::quat(1, 0, 0, 0), c.mask), c.expected) << c.what;
  // Turned a quarter, a box beside the car reaches into it.
  EXPECT_FALSE(world->checkBox({3, 0, 0}, {0.5f, 0.5f, 2.5f}, glm::quat(1, 0, 0, 0), cars));
  EXPECT_TRUE(world->checkBox({3, 0, 0}, {0.5f, 0.5f, 2.5f}, glm::angleAxis(1.5708f, glm::vec3(0, 1, 0)), cars));
}

}  // namespace
}  // namespace dd
