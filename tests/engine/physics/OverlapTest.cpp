/*
 * Checks the overlap and ray-against-box functions on poses whose answer is known. Boxes and
 * spheres are held to distances worked out by hand, capsules to Bullet's GJK distance over a fixed
 * run of pseudo-random poses. An overlap call gives two answers, whether the shapes meet and,
 * through its last argument, whether it dealt with the pair at all, so the first counts only when
 * the second is true.
 */
#include <gtest/gtest.h>

#include "engine/physics/Overlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <cmath>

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
  // Two half-metre half-extents meet at 1, so 0.9 overlaps and 1.1 does not. A corner turned to a
  // face reaches 0.707 + 0.5 = 1.207, between the 1.2 and 1.3 cases. The sphere off the edge is
  // 0.4 away on two axes, 0.566 in all, more than its radius of 0.5.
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
    // Starts at the opposite of the expected value, so a call that leaves it unwritten fails; the
    // capsule pair below starts from true for the same reason.
    bool handled = false;
    EXPECT_EQ(shapesOverlap(*c.a, c.xa, *c.b, c.xb, handled), c.overlap) << c.what;
    EXPECT_TRUE(handled) << c.what;
  }
  btCapsuleShape capsule(0.5f, 1);
  bool handled = true;
  shapesOverlap(capsule, at(0, 0, 0), capsule, at(0, 0, 0), handled);
  EXPECT_FALSE(handled) << "left to Bullet";
}

// A capsule against boxes and spheres agrees with Bullet's own distance wherever that is
// clearly on one side (poses near touching are left out: the two round differently).
TEST(Overlap, CapsulesAgreeWithBulletsDistance) {
  btCapsuleShape upright(0.4f, 2);
  btCapsuleShapeZ along(0.3f, 3);
  btBoxShape slab(btVector3(2, 0.25f, 1));
  btSphereShape ball(0.6f);
  const btCollisionShape* others[] = {&slab, &ball};
  const btConvexShape* capsules[] = {&upright, &along};
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<btScalar>(seed >> 8) / static_cast<btScalar>(1u << 24);
  };
  auto pose = [&] {
    btQuaternion q(btVector3(next() - 0.5f, next() - 0.5f, next() - 0.5f).normalized(), next() * 6.3f);
    return btTransform(q, btVector3(next() * 5 - 2.5f, next() * 5 - 2.5f, next() * 5 - 2.5f));
  };
  int overlapping = 0, apart = 0;
  for (int i = 0; i < 2000; ++i) {
    // Four successive values of i go through all four capsule and shape pairs, so each pair gets
    // 500 of the 2000 poses.
    const btConvexShape& c = *capsules[i % 2];
    const btCollisionShape& o = *others[(i / 2) % 2];
    const btTransform xc = pose(), xo = pose();
    // Bullet's shapes are cores grown by their margins (a box's rounds its edges a little).
    btGjkEpaSolver2::sResults r;
    const bool coresApart = btGjkEpaSolver2::Distance(&c, xc, static_cast<const btConvexShape*>(&o),
                                                      xo, btVector3(1, 0, 0), r);
    // Cores 1.2 apart with margins 0.4 and 0.6 leave a gap of 0.2. Cores that meet have no
    // distance to use, so -1 stands for a clear overlap and passes the near-touching filter.
    const btScalar gap = coresApart ? r.distance - c.getMargin() - o.getMargin() : -1;
    if (std::abs(gap) < 0.05f) continue;
    bool handled = false;
    const bool overlap = shapesOverlap(c, xc, o, xo, handled);
    ASSERT_TRUE(handled);
    ASSERT_EQ(overlap, gap < 0) << "case " << i << " at a gap of " << gap;
    ++(overlap ? overlapping : apart);
    bool swappedHandled = false;
    ASSERT_EQ(shapesOverlap(o, xo, c, xc, swappedHandled), overlap) << "either order";
  }
  // Without these floors the loop could pass with nearly every pose skipped or all of them on one
  // side.
  EXPECT_GT(overlapping, 200);
  EXPECT_GT(apart, 200);
}

TEST(Overlap, RayAgainstATurnedBox) {
  btBoxShape box(btVector3(1, 1, 1));
  btScalar fraction;
  btVector3 normal;
  // The near face is at z = 5 - 1 = 4, which is 0.4 of the 10 m ray. The quarter turn shows that
  // the normal comes back in world space, not in the box's own axes.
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
