// Sleepers far from anything that moves leave the stepped world and come back when something
// comes near or game code touches them: none is lost, none is there twice, and queries and
// contacts see them as before.
#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsInternal.h"

namespace dd {
namespace {

class RestingTest : public PhysicsTest {
 protected:
  // A crate asleep on the ground far from the origin, where the balls start.
  RigidBody& crate(const std::string& name, const glm::vec3& pos) {
    GameObject& o = box(name, pos, {1, 1, 1});
    auto& body = o.add<RigidBody>();
    body.mass = 20;
    body.startAsleep = true;
    o.add<ContactLog>(log);
    return body;
  }
  static bool resting(const RigidBody& b) { return b.backend && b.backend->resting; }
  // Every registered body in exactly one of the two worlds.
  void expectEachBodyOnce(size_t expected) {
    auto& impl = world->impl();
    std::vector<RigidBody*> all = impl.bodies;
    all.insert(all.end(), impl.restingBodies.begin(), impl.restingBodies.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a body in both worlds";
    EXPECT_EQ(all.size(), expected);
    for (RigidBody* b : impl.bodies) EXPECT_FALSE(resting(*b));
    for (RigidBody* b : impl.restingBodies) EXPECT_TRUE(resting(*b));
  }
  bool rayDownHits(const glm::vec3& at, const std::string& name) {
    RaycastHit hit;
    return world->raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 10, hit) &&
           hit.collider->gameObject().name() == name;
  }

  std::vector<std::string> log;
};

TEST_F(RestingTest, AFarSleeperRestsIsStillFoundAndIsHitWhenABallComes) {
  ground();
  RigidBody& far = crate("Far", {60, 0.5f, 0});
  RigidBody& ball = this->ball("Ball", {0, 0.5f, 0}, {20, 0, 0});
  ball.mass = 50;
  step();
  EXPECT_TRUE(resting(far));
  EXPECT_FALSE(resting(ball));
  expectEachBodyOnce(2);
  EXPECT_TRUE(rayDownHits({60, 0, 0}, "Far")) << "rays see resting bodies";
  EXPECT_TRUE(world->checkBox({60, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, glm::quat(1, 0, 0, 0)));

  seconds(4);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Far hit:Ball/Untagged"), 1);
  EXPECT_GT(far.transform().position().x, 61) << "pushed on by the ball";
  expectEachBodyOnce(2);
}

// Moved by hand while resting, through its transform or its pose: back in the stepped world
// where it was put, and hit there.
TEST_F(RestingTest, AMovedRestingBodyIsRousedWhereItWasPut) {
  ground();
  RigidBody& byTransform = crate("ByTransform", {60, 0.5f, 0});
  RigidBody& byPose = crate("ByPose", {60, 0.5f, 10});
  ball("Ball", {0, 0.5f, 0}, {20, 0, 0}).mass = 50;
  ball("Ball2", {0, 0.5f, 10}, {20, 0, 0}).mass = 50;
  step();
  ASSERT_TRUE(resting(byTransform) && resting(byPose));
  byTransform.transform().setPosition({10, 0.5f, 0});
  byPose.setPose({10, 0.5f, 10}, glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(resting(byPose)) << "at once";
  step();
  EXPECT_FALSE(resting(byTransform));
  EXPECT_TRUE(rayDownHits({10, 0, 0}, "ByTransform"));
  EXPECT_FALSE(rayDownHits({60, 0, 0}, "ByTransform")) << "nothing left where it was";
  seconds(1.5f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "ByTransform hit:Ball/Untagged"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "ByPose hit:Ball2/Untagged"), 1);
  expectEachBodyOnce(4);
}

// Taken away while resting: destroyed, or its collider switched off (the body remains).
TEST_F(RestingTest, ARestingBodyTakenAwayLeavesNothingBehind) {
  ground();
  RigidBody& destroyed = crate("Destroyed", {60, 0.5f, 0});
  RigidBody& bare = crate("Bare", {60, 0.5f, 10});
  ball("Ball", {0, 0.5f, 0}, {0, 0, 0});
  ball("Mover", {0, 5, 0}, {1, 0, 0});
  step();
  ASSERT_TRUE(resting(destroyed) && resting(bare));
  engine.destroy(destroyed.gameObject());
  bare.gameObject().get<BoxCollider>()->setEnabled(false);
  step();
  EXPECT_FALSE(rayDownHits({60, 0, 0}, "Destroyed"));
  EXPECT_FALSE(rayDownHits({60, 0, 10}, "Bare"));
  expectEachBodyOnce(3);
  seconds(1);
  expectEachBodyOnce(3);
}

}  // namespace
}  // namespace dd
