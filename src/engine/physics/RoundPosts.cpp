// Round posts. A box pushed into a thin upright post with its flat front meets it along the
// face's normal wherever on the face it meets it: all the push goes straight back, and a car
// pressing on with the throttle stands pinned at the post for good. Met instead as a rounded
// nose would meet it, the push gains a sideways share that grows with how far off the middle
// the post stands (half the body's width off it: a corner, 45 degrees), so the body slides off
// to that side. Side scrapes glance already and keep their normal.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace dd {

namespace {

constexpr float kFaceCos = 0.7071f;     // a normal within 45 degrees of the body's axis: a face
constexpr float kMinHalfWidthM = 0.25f;  // so a thin body's share stays bounded
// The nose is a blunt point: even a post met a hair off the middle pushes it aside by this
// share (about 17 degrees), so that a car never balances on one; the corners give 45 degrees.
constexpr float kNosePointShare = 0.3f;

// The sideways share of the push: from the post's lateral offset from the body's centreline
// over the body's half width, signed toward the body's right; none when the body lies on its
// side.
bool offsetShare(const btRigidBody& body, const btCollisionObject& post, btVector3& forward,
                 btVector3& right, float& share) {
  const btTransform& pose = body.getWorldTransform();
  forward = pose.getBasis().getColumn(2);
  right = pose.getBasis().getColumn(0);
  forward.setY(0);
  right.setY(0);
  if (forward.length2() < 0.25f || right.length2() < 0.25f) return false;
  forward.normalize();
  right.normalize();
  btVector3 lo, hi;
  body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
  const float halfWidth = std::max((hi.x() - lo.x()) / 2, kMinHalfWidthM);
  const float offset = (post.getWorldTransform().getOrigin() - pose.getOrigin()).dot(right);
  const float across = std::min(std::abs(offset) / halfWidth, 1.0f);
  share = std::copysign(kNosePointShare + (1 - kNosePointShare) * across, offset);
  return true;
}

void roundOff(btPersistentManifold& m) {
  const ObjectRecord* r0 = recordOf(m.getBody0());
  const ObjectRecord* r1 = recordOf(m.getBody1());
  const bool post0 = r0 && r0->roundPost, post1 = r1 && r1->roundPost;
  if (post0 == post1) return;
  const btCollisionObject* post = post0 ? m.getBody0() : m.getBody1();
  const btRigidBody* body = btRigidBody::upcast(post0 ? m.getBody1() : m.getBody0());
  if (!body || body->isStaticOrKinematicObject()) return;
  btVector3 forward, right;
  float share = 0;
  if (!offsetShare(*body, *post, forward, right, share)) return;
  // Bullet's normal points at body 0; turned here to point from the post at the body.
  const float towardBody = post0 ? -1.0f : 1.0f;
  for (int k = 0; k < m.getNumContacts(); ++k) {
    btManifoldPoint& p = m.getContactPoint(k);
    const btVector3 n = p.m_normalWorldOnB * towardBody;
    btVector3 flat(n.x(), 0, n.z());
    const float flatLength = flat.length();
    if (flatLength < 1e-3f) continue;
    flat /= flatLength;
    const float alongFace = flat.dot(forward);
    if (std::abs(alongFace) < kFaceCos) continue;
    // From the face's own axis, not the normal found: a point kept from the last step already
    // carries the rounded one.
    const btVector3 face = alongFace > 0 ? forward : -forward;
    const btVector3 rounded = (face - right * share).normalized() * flatLength;
    p.m_normalWorldOnB = btVector3(rounded.x(), n.y(), rounded.z()).normalized() * towardBody;
  }
}

}  // namespace

void StepWorld::solveConstraints(btContactSolverInfo& info) {
  btDispatcher& d = *getDispatcher();
  for (int i = 0; i < d.getNumManifolds(); ++i) roundOff(*d.getManifoldByIndexInternal(i));
  btDiscreteDynamicsWorld::solveConstraints(info);
}

}  // namespace dd
