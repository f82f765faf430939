/*
 * Answers ray-against-box and pair overlap questions in closed form, by arithmetic on Bullet's
 * shapes and transforms alone, with no state kept between calls. shapesOverlap reads the two shape
 * types and passes the pair to a helper, swapping the arguments where the helper wants a fixed
 * order. Sphere and capsule tests compare a squared distance with a squared reach, so they need no
 * square root and count touching as overlap. Most work is done in a box's own space, which keeps
 * lengths only while transforms are rigid, without scale.
 */
#include "engine/physics/Overlap.h"

#include <algorithm>
#include <cmath>

namespace dd {

namespace {

// Guards the separating-axis test against near-parallel edges.
constexpr btScalar kParallelSlack = 1e-5f;

// The outer size with Bullet's collision margin included, so callers add no margin of their own.
btVector3 halfOf(const btBoxShape& b) { return b.getHalfExtentsWithMargin(); }

bool boxesOverlap(const btVector3& ha, const btTransform& xa, const btVector3& hb,
                  const btTransform& xb) {
  // Separating axes: three faces of each box and the nine edge cross products.
  const btMatrix3x3& A = xa.getBasis();
  const btMatrix3x3& B = xb.getBasis();
  btMatrix3x3 R, absR;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // R holds b's axes as seen from a, so both boxes' extents can be projected without going
      // back to world space.
      R[i][j] = A.getColumn(i).dot(B.getColumn(j));
      absR[i][j] = std::abs(R[i][j]) + kParallelSlack;
    }
  btVector3 d = xb.getOrigin() - xa.getOrigin();
  btVector3 t(d.dot(A.getColumn(0)), d.dot(A.getColumn(1)), d.dot(A.getColumn(2)));
  for (int i = 0; i < 3; ++i) {
    btScalar rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::abs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    btScalar ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    btScalar tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::abs(tj) > ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      btScalar ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      btScalar rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      // The centre offset along a's axis i crossed with b's axis j. That axis is not normalised,
      // but both sides of the comparison scale alike. For parallel edges it shrinks to nothing,
      // and the slack in absR keeps rounding from reporting a false gap.
      btScalar tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::abs(tl) > ra + rb) return false;
    }
  }
  return true;
}

bool sphereBoxOverlap(btScalar radius, const btVector3& centre, const btVector3& h,
                      const btTransform& xb) {
  btVector3 local = xb.invXform(centre);
  // A centre inside the box clamps to itself, giving distance zero and so an overlap. With h.x 1
  // and local.x 3 the closest x is 1, and a radius of 2 just touches.
  btVector3 closest(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                    std::clamp(local.z(), -h.z(), h.z()));
  return (local - closest).length2() <= radius * radius;
}

// A capsule's core: the segment between the centres of its end caps, in world space.
void capsuleSegment(const btCapsuleShape& c, const btTransform& x, btVector3& p0, btVector3& p1) {
  btVector3 axis(0, 0, 0);
  axis[c.getUpAxis()] = c.getHalfHeight();
  p0 = x * -axis;
  p1 = x * axis;
}

// The squared distance from the segment p0..p1 to the box of half size h about the origin
// (both in the box's space). Between the places where the segment crosses a face's plane
// each axis is wholly below, within or above the box, so the distance there is one
// quadratic in t: its least value on each stretch is exact.
btScalar segmentBoxDistance2(const btVector3& p0, const btVector3& p1, const btVector3& h) {
  const btVector3 d = p1 - p0;
  btScalar cuts[8] = {0};  // 0, the crossings in order, then 1
  int n = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) continue;
    for (btScalar face : {-h[i], h[i]}) {
      const btScalar t = (face - p0[i]) / d[i];
      // Crossings at or beyond the ends are dropped, since 0 and 1 bound the list already.
      if (!(t > 0 && t < 1)) continue;
      int k = n++;  // kept in order as they come: there are at most six
      // Needs no lower bound check: cuts[0] is 0 and t is above 0, so the shift stops there at the
      // latest.
      for (; cuts[k - 1] > t; --k) cuts[k] = cuts[k - 1];
      cuts[k] = t;
    }
  }
  cuts[n++] = 1;
  btScalar best = SIMD_INFINITY;
  for (int k = 0; k + 1 < n; ++k) {
    const btScalar lo = cuts[k], hi = cuts[k + 1];
    // No face is crossed inside a stretch, so its midpoint tells the side for the whole of it.
    const btVector3 mid = p0 + d * ((lo + hi) / 2);
    // Outside on an axis: (p0 + d t - bound)^2 = a t^2 + b t + c, summed.
    btScalar a = 0, b = 0, c = 0;
    for (int i = 0; i < 3; ++i) {
      if (mid[i] >= -h[i] && mid[i] <= h[i]) continue;
      const btScalar e = p0[i] - (mid[i] > h[i] ? h[i] : -h[i]);
      a += d[i] * d[i];
      b += 2 * d[i] * e;
      c += e * e;
    }
    // With a at 0 the distance is constant and either end serves. For h (1,1,1) and a segment from
    // (-3,2,0) to (3,2,0), the first stretch ends at 1/3 and has a 36, b -24, c 5: the minimum
    // lies at t 1/3, squared distance 1.
    const btScalar t = a > 0 ? std::clamp(-b / (2 * a), lo, hi) : lo;
    best = std::min(best, std::max(btScalar(0), (a * t + b) * t + c));
  }
  return best;
}

btScalar pointSegmentDistance2(const btVector3& p, const btVector3& p0, const btVector3& p1) {
  const btVector3 d = p1 - p0;
  const btScalar len2 = d.length2();
  // A segment of no length counts as the point p0.
  const btScalar t = len2 > 0 ? std::clamp((p - p0).dot(d) / len2, btScalar(0), btScalar(1)) : 0;
  return (p - (p0 + d * t)).length2();
}

// Only ever clears handled, so the caller must set it true beforehand.
bool capsuleOverlaps(const btCapsuleShape& capsule, const btTransform& xc,
                     const btCollisionShape& other, const btTransform& xo, bool& handled) {
  btVector3 p0, p1;
  capsuleSegment(capsule, xc, p0, p1);
  const btScalar r = capsule.getRadius();
  if (other.getShapeType() == BOX_SHAPE_PROXYTYPE)
    return segmentBoxDistance2(xo.invXform(p0), xo.invXform(p1),
                               halfOf(static_cast<const btBoxShape&>(other))) <= r * r;
  if (other.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    const btScalar reach = r + static_cast<const btSphereShape&>(other).getRadius();
    return pointSegmentDistance2(xo.getOrigin(), p0, p1) <= reach * reach;
  }
  handled = false;
  return false;
}

}  // namespace

bool rayHitsBox(const btBoxShape& box, const btTransform& xf, const btVector3& from,
                const btVector3& to, btScalar& fraction, btVector3& normal) {
  const btVector3 h = halfOf(box);
  const btVector3 o = xf.invXform(from);
  const btVector3 dir = xf.getBasis().transpose() * (to - from);
  btScalar enter = 0, leave = 1;
  int enterAxis = -1;
  btScalar enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: the ray stays between them throughout or misses, and
    // dividing would blow up.
    if (std::abs(dir[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    btScalar inv = 1 / dir[i];
    btScalar t0 = (-h[i] - o[i]) * inv, t1 = (h[i] - o[i]) * inv;
    btScalar sign = -1;  // entering through the negative face
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1;
    }
    // Strictly greater, so a start inside or on a face leaves enterAxis at -1. With h.x 1, o.x -3
    // and dir.x 4, t0 is 0.5 and t1 is 1: entry halfway, through the negative face.
    if (t0 > enter) {
      enter = t0;
      enterAxis = i;
      enterSign = sign;
    }
    leave = std::min(leave, t1);
    // Also rejects a box behind the start (leave below 0) or past the end (enter above 1). On a
    // miss, fraction and normal stay unwritten.
    if (enter > leave) return false;
  }
  fraction = enter;
  if (enterAxis < 0) {
    normal = (from - to).normalized();
  } else {
    btVector3 n(0, 0, 0);
    n[enterAxis] = enterSign;
    normal = xf.getBasis() * n;
  }
  return true;
}

bool shapesOverlap(const btCollisionShape& a, const btTransform& xa, const btCollisionShape& b,
                   const btTransform& xb, bool& handled) {
  const int ta = a.getShapeType(), tb = b.getShapeType();
  handled = true;
  if (ta == BOX_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE)
    return boxesOverlap(halfOf(static_cast<const btBoxShape&>(a)), xa,
                        halfOf(static_cast<const btBoxShape&>(b)), xb);
  if (ta == SPHERE_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE)
    return sphereBoxOverlap(static_cast<const btSphereShape&>(a).getRadius(), xa.getOrigin(),
                            halfOf(static_cast<const btBoxShape&>(b)), xb);
  if (ta == BOX_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE)
    return sphereBoxOverlap(static_cast<const btSphereShape&>(b).getRadius(), xb.getOrigin(),
                            halfOf(static_cast<const btBoxShape&>(a)), xa);
  if (ta == SPHERE_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE) {
    btScalar r = static_cast<const btSphereShape&>(a).getRadius() +
                 static_cast<const btSphereShape&>(b).getRadius();
    return (xa.getOrigin() - xb.getOrigin()).length2() <= r * r;
  }
  // Two capsules also come here, and return unhandled.
  if (ta == CAPSULE_SHAPE_PROXYTYPE)
    return capsuleOverlaps(static_cast<const btCapsuleShape&>(a), xa, b, xb, handled);
  if (tb == CAPSULE_SHAPE_PROXYTYPE)
    return capsuleOverlaps(static_cast<const btCapsuleShape&>(b), xb, a, xa, handled);
  // The false returned with this is no answer about overlap, so callers must look at handled
  // first.
  handled = false;
  return false;
}

}  // namespace dd
