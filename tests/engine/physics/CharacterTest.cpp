/*
 * Walks a character controller against boxes and checks where its feet end up, what it touched and
 * which triggers heard it. The fixture sets the walker just above the ground, and walk() pairs
 * each engine frame with one move. Distances follow from speed times frames / 60.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace dd {
namespace {

class CharacterTest : public PhysicsTest {
 protected:
  CharacterTest() {
    ground();
    GameObject& o = engine.create("PlayerController");
    walker = &o.add<CharacterController>();
    o.transform().setPosition({0, 0.05f, 0});
  }
  // Walks like the on-foot controls: a frame of 1/60 s with the downward pull.
  void walk(const glm::vec3& velocity, int frames) {
    for (int i = 0; i < frames; ++i) {
      // The frame comes first so that deltaTime() is this frame's. The pull is rebuilt each time,
      // not gathered: 150 / 60 = 2.5 m/s down, about 4 cm a frame.
      engine.frame(1 / 60.f);
      const float dt = engine.time().deltaTime();
      walker->move((velocity + glm::vec3(0, -150 * dt, 0)) * dt);
    }
  }
  glm::vec3 feet() const { return walker->transform().position(); }
  CharacterController* walker = nullptr;
};

TEST_F(CharacterTest, StandsOnTheGroundAndReportsGrounded) {
  walk({0, 0, 0}, 10);
  EXPECT_TRUE(walker->isGrounded());
  EXPECT_NEAR(feet().y, 0, walker->skinWidth + 0.005f);
  walker->transform().setPosition({0, 5, 0});
  EXPECT_EQ(walker->move({0, -0.01f, 0}), CharacterController::None);
  EXPECT_FALSE(walker->isGrounded()) << "in the air";
}

TEST_F(CharacterTest, StopsAtAWallAndSlidesAlongIt) {
  box("Wall", {0, 1, 3}, {20, 2, 1});  // its near face at z = 2.5
  walk({0, 0, 6}, 60);
  // The position is the walker's axis, so it halts one radius short of the face.
  const float stop = 2.5f - walker->radius;
  EXPECT_NEAR(feet().z, stop, 0.05f);
  EXPECT_LT(feet().z, 2.5f - walker->radius + 1e-3f) << "never inside";
  EXPECT_TRUE(walker->move({0, -0.01f, 0.1f}) & CharacterController::Sides);
  // Pushing diagonally into it: the wall takes the z part, x carries on.
  float x = feet().x;
  walk({6, 0, 6}, 30);
  EXPECT_NEAR(feet().z, stop, 0.05f);
  EXPECT_GT(feet().x - x, 2.5f) << "slides at nearly the full sideways speed";
  EXPECT_NEAR(walker->velocity().x, 6, 0.5f);
}

TEST_F(CharacterTest, WalksUpALowStepButNotATallOne) {
  box("Kerb", {0, 0.15f, 4}, {4, 0.3f, 4});     // 0.3 m high from z = 2
  box("Wall", {10, 0.3f, 4}, {4, 0.6f, 4});      // 0.6 m: too tall
  walk({0, 0, 4}, 60);
  EXPECT_GT(feet().z, 3);
  EXPECT_NEAR(feet().y, 0.3f, walker->skinWidth + 0.01f);
  EXPECT_TRUE(walker->isGrounded());

  walker->transform().setPosition({10, 0.05f, 0});
  // Four metres of walking at x = 10, clear of the kerb, whose side ends at x = 2.
  walk({0, 0, 4}, 60);
  EXPECT_LT(feet().z, 2);
  EXPECT_LT(feet().y, 0.1f);
}

TEST_F(CharacterTest, DoesNotClimbSlopesSteeperThanItsLimit) {
  struct Case {
    float slopeDeg;
    bool climbs;
  };
  for (Case c : {Case{30, true}, Case{60, false}}) {
    GameObject& ramp = box("Ramp", {0, 0, 0}, {4, 0.2f, 20});
    ramp.transform().setEulerAngles({-c.slopeDeg, 0, 0});
    // Set after the rotation because forward() depends on it: half the 20 m length along the slope
    // puts the lower end at z = 2.
    ramp.transform().setPosition(glm::vec3(0, 0, 2) + ramp.transform().forward() * 10.0f);
    walker->transform().setPosition({0, 0.05f, 0});
    walk({0, 0, 4}, 90);
    EXPECT_EQ(feet().y > 1, c.climbs) << c.slopeDeg << " degrees: height " << feet().y;
    engine.destroy(ramp);
    step();
  }
}

TEST_F(CharacterTest, SetsOffTriggersAsItWalksThrough) {
  std::vector<std::string> log;
  box("missionstart", {0, 1, 3}, {2, 2, 2}, true).add<ContactLog>(log);
  // Nine metres of walking goes well past the zone, z = 2 to 4, so the exit must come too.
  walk({0, 0, 6}, 90);
  EXPECT_EQ(log.front(), "missionstart enter:PlayerController");
  EXPECT_EQ(log.back(), "missionstart exit:PlayerController");
}

}  // namespace
}  // namespace dd
