#pragma once
// Closed-form tests for the common shapes (boxes, spheres and capsules), used where Bullet's general
// convex machinery is much slower: wheel rays against boxes and trigger overlaps.
#include <btBulletCollisionCommon.h>

namespace dd {

// The segment from..to against a box; fraction along it and the world normal of the face hit.
// A start inside the box hits at once, facing back along the segment.
bool rayHitsBox(const btBoxShape& box, const btTransform& xf, const btVector3& from,
                const btVector3& to, btScalar& fraction, btVector3& normal);

// Whether two shapes overlap (touching counts); false in handled for pairs other than of
// boxes, spheres and a capsule with either.
bool shapesOverlap(const btCollisionShape& a, const btTransform& xa, const btCollisionShape& b,
                   const btTransform& xb, bool& handled);

}  // namespace dd
