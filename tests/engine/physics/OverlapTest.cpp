#include <gtest/gtest.h>

#include "engine/physics/Overlap.h"

namespace dd {
namespace {

btTransform at(btScalar x, btScalar y, btScalar z, btScalar yawDeg = 0) {
  btQuaternion q(btVector3(0, 1, 0), btRadians(yawDeg));
  return btTransform(q, btVector3(x, y, z));
}

TEST(Overlap, BoxesAndSpheresInClosedForm) {
  btBoxShape unit(btVector3(0.5f, 0.5f, 0.5f));
  btSphereShape ball(0.5f);
  struct Case {
    const btCollisionShape* a;
    btTransform xa;
    const btCollisionShape* b;
    btTransform xb;
    bool overlap;
    const char* what;
  };
  const Case cases[] = {
      {&unit, at(0, 0, 0), &unit, at(0.9f, 0, 0), true, "side by side, touching deep"},
      {&unit, at(0, 0, 0), &unit, at(1.1f, 0, 0), false, "a gap"},
      // Turned 45 degrees the corner reaches 0.707 out: the boxes' bounds overlap, they do not.
      {&unit, at(0, 0, 0, 45), &unit, at(1.15f, 0, 1.15f, 45), false, "diagonal gap"},
      {&unit, at(0, 0, 0, 45), &unit, at(1.2f, 0, 0), true, "corner into a face"},
      {&unit, at(0, 0, 0, 45), &unit, at(1.3f, 0, 0), false, "corner short of a face"},
      {&ball, at(0, 0, 0), &unit, at(0.9f, 0.9f, 0), false, "sphere off a box's edge"},
      {&unit, at(0, 0, 0), &ball, at(0.8f, 0.2f, 0), true, "sphere into a face"},
      {&ball, at(0, 0, 0), &ball, at(0.99f, 0, 0), true, "spheres"},
  };
  for (const Case& c : cases) {
    bool handled = false;
    EXPECT_EQ(shapesOverlap(*c.a, c.xa, *c.b, c.xb, handled), c.overlap) << c.what;
    EXPECT_TRUE(handled) << c.what;
  }
  btCapsuleShape capsule(0.5f, 1);
  bool handled = true;
  shapesOverlap(capsule, at(0, 0, 0), unit, at(0, 0, 0), handled);
  EXPECT_FALSE(handled) << "left to Bullet";
}

TEST(Overlap, RayAgainstATurnedBox) {
  btBoxShape box(btVector3(1, 1, 1));
  btScalar fraction;
  btVector3 normal;
  ASSERT_TRUE(rayHitsBox(box, at(0, 0, 5, 90), {0, 0, 0}, {0, 0, 10}, fraction, normal));
  EXPECT_NEAR(fraction, 0.4f, 1e-5f);
  EXPECT_NEAR(normal.z(), -1, 1e-5f);
  EXPECT_FALSE(rayHitsBox(box, at(0, 0, 5), {0, 0, 0}, {0, 0, 3.9f}, fraction, normal));
  EXPECT_FALSE(rayHitsBox(box, at(3, 0, 5), {0, 0, 0}, {0, 0, 10}, fraction, normal));
  ASSERT_TRUE(rayHitsBox(box, at(0, 0, 0), {0, 0.5f, 0}, {0, -5, 0}, fraction, normal));
  EXPECT_EQ(fraction, 0) << "from inside: at once";
}

}  // namespace
}  // namespace dd
