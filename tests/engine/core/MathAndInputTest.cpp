/*
 * Checks the numeric conventions that game code leans on: how Euler angles, parented transforms
 * and curves turn inputs into values, and how key and pointer events become per-frame state. The
 * maths tests compare results with values worked out by hand. The input tests push events and then
 * call beginFrame, which takes them into that frame's state; each further beginFrame eases the
 * axis and ends the one-frame flags.
 */
#include <gtest/gtest.h>

#include "engine/core/Curve.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"

namespace dd {
namespace {

void expectVec(const glm::vec3& a, const glm::vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(Euler, ConventionsOfTheWorld) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 forward;
    glm::vec3 readBack;
    const char* what;
  };
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 90, 0}, "yaw 90 turns +z to +x"},
      {{90, 0, 0}, {0, -1, 0}, {90, 0, 0}, "pitch 90 turns +z to -y"},
      {{0, -90, 0}, {-1, 0, 0}, {0, 270, 0}, "negative yaw reads back in [0, 360)"},
      {{0, -180, 0}, {0, 0, -1}, {0, 180, 0}, "the spawn's yaw -180 faces -z"},
      {{-30, 0, 0}, {0, 0.5f, 0.8660254f}, {330, 0, 0}, "pitch up"},
      {{10, 20, 30}, {0.3368241f, -0.1736482f, 0.9254166f}, {10, 20, 30}, "all three"},
  };
  // The "all three" row also fixes the order of rotation. Its forward is (sin 20 cos 10, -sin 10,
  // cos 20 cos 10), without any trace of the 30 degrees of roll, so roll turns about the object's
  // own forward axis.
  for (const Case& c : cases) {
    glm::quat q = eulerToQuat(c.euler);
    expectVec(q * kForward, c.forward, c.what);
    expectVec(quatToEuler(q), c.readBack, c.what);
  }
  // Roll turns up toward -x for +z (counter-clockwise seen from behind).
  expectVec(eulerToQuat({0, 0, 90}) * kUp, {-1, 0, 0}, "roll");
}

TEST(Transform, ParentsComposeAndWorldPoseStaysOnReparent) {
  Engine e;
  GameObject& car = e.create("car");
  GameObject& wheel = e.create("wheel", &car);
  wheel.transform().setLocalPosition({1, 0, 2});
  car.transform().setPosition({10, 0, 0});
  car.transform().setEulerAngles({0, 90, 0});
  // Yaw 90 turns the local offset (1, 0, 2) into (2, 0, -1); adding the car's (10, 0, 0) gives
  // (12, 0, -1).
  expectVec(wheel.transform().position(), {12, 0, -1}, "child follows");
  expectVec(wheel.transform().forward(), {1, 0, 0}, "child turns");
  wheel.setParent(nullptr);
  expectVec(wheel.transform().position(), {12, 0, -1}, "kept on unparent");
  expectVec(car.transform().inverseTransformPoint({12, 0, -1}), {1, 0, 2}, "inverse");
}

TEST(Curve, HermiteBetweenKeysAndClampedOutside) {
  Curve c({{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 10, 5, 5}});
  EXPECT_FLOAT_EQ(c.evaluate(-1), 0);
  EXPECT_FLOAT_EQ(c.evaluate(0), 0);
  EXPECT_FLOAT_EQ(c.evaluate(1), 10);
  EXPECT_FLOAT_EQ(c.evaluate(0.5f), 5) << "flat tangents: smoothstep midpoint";
  // With flat tangents the segment is 10 * (3t^2 - 2t^3), which is 1.5625 at t = 0.25.
  EXPECT_NEAR(c.evaluate(0.25f), 10 * (3 * 0.0625f - 2 * 0.015625f), 1e-5f);
  // The last key's tangent of 5 is not followed past the end; the value is held.
  EXPECT_FLOAT_EQ(c.evaluate(3), 10);
  EXPECT_FLOAT_EQ(Curve::linear(0, 2, 4, 6).evaluate(1), 3);
  EXPECT_FLOAT_EQ(Curve().evaluate(1), 0);
}

TEST(Input, HorizontalAxisEasesAtThreePerSecondAndSnapsThroughZero) {
  Input in;
  const float dt = 0.1f;
  in.pushKey("d", true);
  in.beginFrame(dt);
  EXPECT_NEAR(in.axis("Horizontal"), 0.3f, 1e-6f);
  // Ten more steps of 0.3 would reach 3.3 without the limit at 1.
  for (int i = 0; i < 10; ++i) in.beginFrame(dt);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1.0f) << "held at +1";
  in.pushKey("d", false);
  in.pushKey("left", true);
  in.beginFrame(dt);
  // Easing from +1 without the snap would give 0.7 here.
  EXPECT_NEAR(in.axis("Horizontal"), -0.3f, 1e-6f) << "snaps to 0, then eases";
  in.pushKey("left", false);
  in.beginFrame(dt);
  EXPECT_NEAR(in.axis("Horizontal"), 0.0f, 1e-6f) << "back toward 0 at the same rate";
  in.pushKey("a", true);
  in.pushKey("d", true);
  in.beginFrame(dt);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.0f) << "both directions cancel";
}

TEST(Input, KeysAndPointersPerFrame) {
  Input in;
  in.pushKey("space", true);
  in.pushPointer(0, PointerAction::Down, {10, 20});
  in.pushPointer(1, PointerAction::Down, {500, 20});
  in.beginFrame(0.016f);
  EXPECT_TRUE(in.keyDown("space"));
  EXPECT_TRUE(in.key("space"));
  EXPECT_EQ(in.pointers().size(), 2u);
  in.pushPointer(0, PointerAction::Move, {15, 25});
  in.pushKey("space", false);
  in.beginFrame(0.016f);
  EXPECT_FALSE(in.keyDown("space"));
  EXPECT_TRUE(in.keyUp("space"));
  EXPECT_FALSE(in.key("space"));
  ASSERT_NE(in.pointer(0), nullptr);
  EXPECT_EQ(in.pointer(0)->delta, glm::vec2(5, 5));
  in.pushPointer(0, PointerAction::Up, {15, 25});
  in.beginFrame(0.016f);
  // A lifted pointer stays listed for this one frame so that its release can be seen; the next
  // beginFrame drops it.
  EXPECT_TRUE(in.pointer(0)->releasedThisFrame);
  in.beginFrame(0.016f);
  EXPECT_EQ(in.pointer(0), nullptr);
  EXPECT_NE(in.pointer(1), nullptr) << "the other finger is still down";
}

}  // namespace
}  // namespace dd
