// Shapes, bodies and the pose sync between transforms and Bullet.
//
// Sections: 1 shapes of colliders (scale baked in) · 2 statics and body triggers: placement ·
// 3 rigid bodies: compound around the centre of mass, settings · 4 pose sync before and after
// a step · 5 resting and rousing sleepers
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace dd {

namespace {

// Below this a dimension is treated as this, so Bullet never sees a flat or empty shape.
constexpr float kMinExtent = 1e-3f;
// Bullet's collision margin; our shapes keep their true size (margins inside boxes).
constexpr float kMargin = 0.01f;

glm::vec3 absScale(const Transform& t) { return glm::abs(t.lossyScale()); }

bool finitePose(const btTransform& t) {
  const btVector3& o = t.getOrigin();
  btQuaternion q = t.getRotation();
  return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) &&
         std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

float volumeOf(const btCollisionShape& s) {
  btVector3 lo, hi;
  s.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 e = hi - lo;
  return std::max(e.x() * e.y() * e.z(), 1e-6f);
}

}  // namespace

glm::vec3 colliderWorldCenter(const Collider& c) {
  const Transform& t = c.transform();
  return t.position() + t.rotation() * (c.center * t.lossyScale());
}

RigidBody* registeredBodyAbove(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    for (RigidBody* b : t->gameObject().getAll<RigidBody>())
      if (b->backend && b->backend->registered) return b;
  return nullptr;
}

CharacterController* characterAbove(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    if (auto* c = t->gameObject().get<CharacterController>())
      if (c->backend && c->backend->world) return c;
    if (t->gameObject().get<RigidBody>()) return nullptr;  // a body claims it first
  }
  return nullptr;
}

Collider* ObjectRecord::colliderAt(int part) const {
  if (kind != Kind::BodySolids) return collider;
  auto& solids = body->backend->solids;
  if (part >= 0 && static_cast<size_t>(part) < solids.size()) return solids[part];
  return solids.empty() ? nullptr : solids.front();
}

// ---------------------------------------------------------------- 1 shapes

void PhysicsWorld::Impl::buildColliderShape(Collider& c) {
  auto& be = *c.backend;
  glm::vec3 s = absScale(c.transform());
  be.meshArrays.reset();
  be.meshKeep.reset();
  switch (c.shape()) {
    case Collider::Shape::Box: {
      glm::vec3 half = glm::max(static_cast<BoxCollider&>(c).size * s * 0.5f, kMinExtent);
      auto box = std::make_unique<btBoxShape>(toBt(half));
      box->setMargin(std::min(kMargin, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
      be.shape = std::move(box);
      break;
    }
    case Collider::Shape::Sphere: {
      float r = static_cast<SphereCollider&>(c).radius * std::max(s.x, std::max(s.y, s.z));
      be.shape = std::make_unique<btSphereShape>(std::max(r, kMinExtent));
      break;
    }
    case Collider::Shape::Capsule: {
      auto& cap = static_cast<CapsuleCollider&>(c);
      int axis = std::clamp(cap.direction, 0, 2);
      float along = s[axis];
      float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      float r = std::max(cap.radius * across, kMinExtent);
      float cyl = std::max(cap.height * along - 2 * r, 0.0f);
      if (axis == 0) be.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
      else if (axis == 1) be.shape = std::make_unique<btCapsuleShape>(r, cyl);
      else be.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
      break;
    }
    case Collider::Shape::Mesh: {
      auto& mc = static_cast<MeshCollider&>(c);
      const CollisionMesh* m = mc.mesh.get();
      bool usable = m && m->indices.size() >= 3 && !m->vertices.empty() &&
                    std::all_of(m->indices.begin(), m->indices.end(),
                                [&](uint32_t i) { return i < m->vertices.size(); });
      if (!usable) {
        if (m) engine.log().warn("physics", "mesh collider '" + c.gameObject().name() +
                                                "' has no usable triangles; ignored");
        be.shape = std::make_unique<btEmptyShape>();
        break;
      }
      be.meshKeep = mc.mesh;
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(m->indices.size() / 3);
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m->indices.data());
      part.m_triangleIndexStride = 3 * sizeof(uint32_t);
      part.m_numVertices = static_cast<int>(m->vertices.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(m->vertices.data());
      part.m_vertexStride = sizeof(glm::vec3);
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      be.meshArrays = std::make_unique<btTriangleIndexVertexArray>();
      be.meshArrays->addIndexedMesh(part, PHY_INTEGER);
      auto tri = std::make_unique<btBvhTriangleMeshShape>(be.meshArrays.get(), true);
      tri->setLocalScaling(toBt(glm::max(s, kMinExtent)));
      be.shape = std::move(tri);
      break;
    }
  }
}

// ---------------------------------------------------------------- 2 placement

void PhysicsWorld::Impl::placeStatic(Collider& c) {
  auto& be = *c.backend;
  const Transform& t = c.transform();
  be.pushedVersion = t.version();
  btTransform pose = toBt(colliderWorldCenter(c), t.rotation());
  if (!finitePose(pose)) return;  // a broken transform: the collider stays where it was
  be.object->setWorldTransform(pose);
  if (be.object->getBroadphaseHandle()) worldOf(be.record).updateSingleAabb(be.object.get());
  if (!be.owner) placedStatics.emplace_back(c);  // may now overlap a body asleep there
}

void PhysicsWorld::Impl::watchMoves(Collider& c) {
  if (c.backend->watchesMoves) return;
  c.backend->watchesMoves = true;
  Transform& t = c.transform();
  if (watchedTransforms[&t]++ == 0) t.setChangeList(&movedTransforms);
}

void PhysicsWorld::Impl::unwatchMoves(Collider& c) {
  if (!c.backend->watchesMoves) return;
  c.backend->watchesMoves = false;
  Transform& t = c.transform();
  auto it = watchedTransforms.find(&t);
  if (--it->second > 0) return;
  watchedTransforms.erase(it);
  t.setChangeList(nullptr);
  // Its entries stay in movedTransforms: placeMovedStatics skips transforms nobody watches.
}

// Statics and carried colliders whose transforms changed, in the order they changed; one
// that moved under a body becomes part of that body.
void PhysicsWorld::Impl::placeMovedStatics() {
  std::vector<Transform*> moved;
  moved.swap(movedTransforms);
  std::vector<Collider*> adopted;
  for (Transform* t : moved) {
    // Unwatched since: perhaps gone, perhaps a new transform at a freed one's address.
    if (!watchedTransforms.count(t)) continue;
    for (Collider* c : t->gameObject().getAll<Collider>()) {
      auto* be = c->backend.get();
      if (!be || !be->watchesMoves || be->pushedVersion == t->version()) continue;
      if (c->shape() != Collider::Shape::Mesh && registeredBodyAbove(c->gameObject())) {
        if (std::find(adopted.begin(), adopted.end(), c) == adopted.end()) adopted.push_back(c);
      } else {
        placeStatic(*c);  // repeats of this transform in the list now find it placed
      }
    }
  }
  for (Collider* c : adopted) {
    removeCollider(*c);
    addCollider(*c);
  }
}

void PhysicsWorld::Impl::placeBodyTriggers(RigidBody& b) {
  for (Collider* c : b.backend->triggers) placeStatic(*c);
}

// ---------------------------------------------------------------- 3 bodies

btTransform PhysicsWorld::Impl::bodyTransformFromPose(RigidBody& b) const {
  const Transform& t = b.transform();
  glm::quat r = t.rotation();
  return toBt(t.position() + r * b.backend->com, r);
}

// Rebuilds the compound of the body's solid colliders around its centre of mass and its
// mass properties; keeps pose and velocities.
void PhysicsWorld::Impl::rebuildBody(RigidBody& b) {
  auto& be = *b.backend;
  rouse(b);
  be.shapeDirty = false;
  btRigidBody* rb = be.body.get();
  if (rb->isInWorld()) world.removeRigidBody(rb);
  const Transform& bt = b.transform();
  glm::vec3 bodyPos = bt.position();
  glm::quat bodyRotInv = glm::inverse(bt.rotation());

  struct Part {
    glm::vec3 offset;
    glm::quat rotation;
    float volume;
  };
  std::vector<Part> parts;
  glm::vec3 centroid{0};
  float totalVolume = 0;
  for (Collider* c : be.solids) {
    buildColliderShape(*c);
    Part p{bodyRotInv * (colliderWorldCenter(*c) - bodyPos),
           bodyRotInv * c->transform().rotation(), volumeOf(*c->backend->shape)};
    centroid += p.offset * p.volume;
    totalVolume += p.volume;
    parts.push_back(p);
  }
  if (!be.comOverride) be.com = totalVolume > 0 ? centroid / totalVolume : glm::vec3(0);

  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
  for (size_t i = 0; i < parts.size(); ++i)
    compound->addChildShape(toBt(parts[i].offset - be.com, parts[i].rotation),
                            be.solids[i]->backend->shape.get());

  rb->setCollisionShape(compound.get());
  be.compound = std::move(compound);
  // Bullet keeps one friction and bounciness per body: those of its first solid collider.
  if (!be.solids.empty()) {
    rb->setFriction(be.solids.front()->friction);
    rb->setRestitution(be.solids.front()->bounciness);
  }
  be.appliedMass = -1;  // forces new mass properties
  syncBodySettings(b);
  rb->setWorldTransform(bodyTransformFromPose(b));
  rb->setInterpolationWorldTransform(rb->getWorldTransform());
  be.record.layer = be.solids.empty() ? b.gameObject().layer()
                                      : be.solids.front()->gameObject().layer();
  be.writtenVersion = bt.version();
  world.addRigidBody(rb);
  placeBodyTriggers(b);
}

// Mass, drag, gravity and kinematic flags follow the component's public fields.
void PhysicsWorld::Impl::syncBodySettings(RigidBody& b) {
  auto& be = *b.backend;
  btRigidBody* rb = be.body.get();
  const float h = Time::kFixedStep;
  if (b.mass != be.appliedMass || b.isKinematic != be.appliedKinematic) {
    be.appliedMass = b.mass;
    be.appliedKinematic = b.isKinematic;
    float mass = b.isKinematic ? 0.0f : std::max(b.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
      if (be.solids.empty())
        inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);  // a 0.5 m ball
      else
        be.compound->calculateLocalInertia(mass, inertia);
    }
    rb->setMassProps(mass, inertia);
    rb->updateInertiaTensor();
    int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setCollisionFlags(flags);
    if (be.record.dynamic != !b.isKinematic && rb->isInWorld()) {
      // Bullet keeps the pairs it has: re-enter so that they are filtered for the new kind.
      rouse(b);
      be.record.dynamic = !b.isKinematic;
      world.removeRigidBody(rb);
      world.addRigidBody(rb);
    }
    be.record.dynamic = !b.isKinematic;
    be.appliedNeverSleep = !b.neverSleep;  // re-apply below
  }
  if (b.drag != be.appliedDrag || b.angularDrag != be.appliedAngularDrag) {
    be.appliedDrag = b.drag;
    be.appliedAngularDrag = b.angularDrag;
    // Per-second drag as v /= (1 + drag*h) each step, in Bullet's (1 - d)^h form.
    auto damping = [h](float drag) {
      return std::clamp(1.0f - std::pow(1.0f + std::max(drag, 0.0f) * h, -1.0f / h), 0.0f,
                        1.0f);
    };
    rb->setDamping(damping(b.drag), damping(b.angularDrag));
  }
  rb->setFlags(b.useGravity ? rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                            : rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb->setGravity(b.useGravity ? toBt(*gravity) : btVector3(0, 0, 0));
  if (b.neverSleep != be.appliedNeverSleep) {
    be.appliedNeverSleep = b.neverSleep;
    if (b.neverSleep || b.isKinematic)
      rb->forceActivationState(DISABLE_DEACTIVATION);
    else
      rb->forceActivationState(b.startAsleep ? ISLAND_SLEEPING : ACTIVE_TAG);
  }
}

// ---------------------------------------------------------------- 4 pose sync

void PhysicsWorld::Impl::placeCharacter(CharacterController& c) {
  auto& be = *c.backend;
  const Transform& t = c.transform();
  be.object->setWorldTransform(toBt(t.position() + t.rotation() * c.center, glm::quat(1, 0, 0, 0)));
  be.pushedVersion = t.version();
  if (be.object->getBroadphaseHandle()) world.updateSingleAabb(be.object.get());
}

// Before a step: moved statics and characters, teleported and kinematic bodies into Bullet.
void PhysicsWorld::Impl::pushPoses() {
  // Bullet's setGravity walks every body; each body's own gravity is set in its settings.
  if (world.getGravity() != toBt(*gravity)) world.setGravity(toBt(*gravity));
  placeMovedStatics();
  rouseMovedResting();
  for (CharacterController* c : characters)
    if (c->backend->pushedVersion != c->transform().version()) placeCharacter(*c);

  const float h = Time::kFixedStep;
  for (RigidBody* b : bodies) {
    auto& be = *b->backend;
    if (be.shapeDirty) rebuildBody(*b);
    syncBodySettings(*b);
    btRigidBody* rb = be.body.get();
    be.preStepVelocity = toGlm(rb->getLinearVelocity());
    be.preStepAngular = toGlm(rb->getAngularVelocity());
    if (b->isKinematic) {
      btTransform before = rb->getWorldTransform();
      if (be.hasTarget) {
        b->transform().setPositionAndRotation(be.targetPosition, be.targetRotation);
        be.hasTarget = false;
      }
      btTransform after = bodyTransformFromPose(*b);
      be.kinematicVelocity = toGlm((after.getOrigin() - before.getOrigin()) / h);
      btQuaternion dq = after.getRotation() * before.getRotation().inverse();
      if (dq.w() < 0) dq = -dq;  // the short way round
      be.kinematicAngularVelocity =
          dq.getAngle() > 1e-6f ? toGlm(dq.getAxis() * (dq.getAngle() / h)) : glm::vec3(0);
      rb->setLinearVelocity(toBt(be.kinematicVelocity));
      rb->setAngularVelocity(toBt(be.kinematicAngularVelocity));
      rb->setWorldTransform(after);
      rb->setInterpolationWorldTransform(after);
      be.writtenVersion = b->transform().version();
      world.updateSingleAabb(rb);
    } else if (be.writtenVersion != b->transform().version() &&
               finitePose(bodyTransformFromPose(*b))) {
      // Someone moved the transform: a teleport that keeps the velocities.
      rb->setWorldTransform(bodyTransformFromPose(*b));
      rb->setInterpolationWorldTransform(rb->getWorldTransform());
      rb->activate(true);
      be.writtenVersion = b->transform().version();
      world.updateSingleAabb(rb);
    }
  }
}

// After a step: body poses back into their transforms; their triggers follow.
void PhysicsWorld::Impl::pullPoses() {
  for (RigidBody* b : bodies) {
    auto& be = *b->backend;
    btRigidBody* rb = be.body.get();
    if (!b->isKinematic && rb->isActive()) {
      const btTransform& w = rb->getWorldTransform();
      if (!finitePose(w)) {
        // A blown-up body (a wild force from game code): back to its last pose, at rest.
        engine.log().warn("physics", "body '" + b->gameObject().name() +
                                         "' left the finite world; put back at rest");
        rb->setWorldTransform(bodyTransformFromPose(*b));
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->clearForces();
        continue;
      }
      glm::quat r = glm::normalize(toGlm(w.getRotation()));
      b->transform().setPositionAndRotation(toGlm(w.getOrigin()) - r * be.com, r);
      be.writtenVersion = b->transform().version();
    }
    placeBodyTriggers(*b);
  }
}

// ---------------------------------------------------------------- 5 resting sleepers

namespace {

// Within this of what a moving body or walker may sweep in a step, a sleeper is in the
// stepped world: contacts begin at Bullet's margins, and the reach is taken before the step.
constexpr float kReachM = 1.0f;
// A sleeper rests only this much further out, so that one at the edge does not come and go.
constexpr float kRestSlackM = 2.0f;
// Sleepers that go to rest together: one walk of the pair cache drops all their pairs first,
// so that each removal walks only what is left (Bullet walks the whole cache per removal).
constexpr size_t kRestTogether = 16;

bool overlaps(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1,
              const btVector3& hi1) {
  return lo0.x() <= hi1.x() && lo1.x() <= hi0.x() && lo0.y() <= hi1.y() && lo1.y() <= hi0.y() &&
         lo0.z() <= hi1.z() && lo1.z() <= hi0.z();
}

struct RestingGatherer : btBroadphaseAabbCallback {
  std::vector<RigidBody*>* out;
  bool process(const btBroadphaseProxy* proxy) override {
    const ObjectRecord* r = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (r && r->kind == ObjectRecord::Kind::BodySolids && r->body->backend->resting &&
        std::find(out->begin(), out->end(), r->body) == out->end())
      out->push_back(r->body);
    return true;
  }
};

// Pairs of bodies on their way to rest.
struct LeavingPairs : btOverlapCallback {
  bool processOverlap(btBroadphasePair& pair) override {
    auto leaving = [](btBroadphaseProxy* p) {
      const ObjectRecord* r = recordOf(static_cast<const btCollisionObject*>(p->m_clientObject));
      return r && r->leaving;
    };
    return leaving(pair.m_pProxy0) || leaving(pair.m_pProxy1);
  }
};

}  // namespace

void PhysicsWorld::Impl::rouse(RigidBody& b) {
  auto& be = *b.backend;
  if (!be.resting) return;
  be.resting = false;
  RigidBody* last = restingBodies.back();
  restingBodies[be.restingSlot] = last;
  last->backend->restingSlot = be.restingSlot;
  restingBodies.pop_back();
  forEachRestingTransform(b, [&](Transform& t) {
    restingByTransform.erase(&t);
    t.setChangeList(nullptr);
  });
  resting.removeCollisionObject(be.body.get());
  world.addRigidBody(be.body.get());
  bodies.push_back(&b);
}

void PhysicsWorld::Impl::rouseMovedResting() {
  if (movedResting.empty()) return;
  std::vector<Transform*> moved;
  moved.swap(movedResting);
  for (Transform* t : moved)
    // Roused since: perhaps gone, perhaps a new transform at a freed one's address.
    if (auto it = restingByTransform.find(t); it != restingByTransform.end()) rouse(*it->second);
}

void PhysicsWorld::Impl::rouseWithinReach() {
  const float h = Time::kFixedStep;
  reaches.clear();
  auto reach = [&](const btCollisionObject& o, const glm::vec3& v, const glm::vec3& w) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    const float radius = (hi - lo).length() * 0.5f;
    const float m = kReachM + 2 * h * (glm::length(v) + glm::length(w) * radius);
    reaches.push_back({lo - btVector3(m, m, m), hi + btVector3(m, m, m)});
  };
  for (RigidBody* b : bodies) {
    const btRigidBody* rb = b->backend->body.get();
    if (rb->isActive() && !b->backend->solids.empty())
      reach(*rb, toGlm(rb->getLinearVelocity()), toGlm(rb->getAngularVelocity()));
  }
  for (CharacterController* c : characters) reach(*c->backend->object, c->backend->velocity, glm::vec3(0));
  if (restingBodies.empty()) return;
  std::vector<RigidBody*> near;
  RestingGatherer gatherer;
  gatherer.out = &near;
  for (const Reach& r : reaches) restingBroadphase.aabbTest(r.lo, r.hi, gatherer);
  for (RigidBody* b : near) rouse(*b);
}

// After the step's events: a sleeper that nothing can reach leaves the stepped world. Cars
// (their wheels are solved every step), bodies that game code moves (kinematic, or moved
// since the step) and bodies whose transform a static watches stay.
void PhysicsWorld::Impl::restFarSleepers() {
  std::vector<RigidBody*> leaving;
  for (RigidBody* b : bodies) {
    auto& be = *b->backend;
    const btRigidBody* rb = be.body.get();
    if (b->isKinematic || b->neverSleep || be.hasWheels || be.shapeDirty || be.solids.empty() ||
        be.hasTarget || be.writtenVersion != b->transform().version() ||
        rb->getActivationState() != ISLAND_SLEEPING || !rb->getBroadphaseHandle())
      continue;
    bool watched = false;
    forEachRestingTransform(*b, [&](Transform& t) { watched |= watchedTransforms.count(&t) > 0; });
    if (watched) continue;
    const btVector3 slack(kRestSlackM, kRestSlackM, kRestSlackM);
    const btBroadphaseProxy* p = rb->getBroadphaseHandle();
    bool near = std::any_of(reaches.begin(), reaches.end(), [&](const Reach& r) {
      return overlaps(p->m_aabbMin, p->m_aabbMax, r.lo - slack, r.hi + slack);
    });
    if (!near) leaving.push_back(b);
  }
  if (leaving.empty()) return;
  for (RigidBody* b : leaving) b->backend->record.leaving = true;
  if (leaving.size() >= kRestTogether) {
    LeavingPairs pairs;
    world.getPairCache()->processAllOverlappingPairs(&pairs, &dispatcher);
  }
  for (RigidBody* b : leaving) {
    auto& be = *b->backend;
    be.record.leaving = false;
    be.resting = true;
    be.restingSlot = restingBodies.size();
    restingBodies.push_back(b);
    world.removeRigidBody(be.body.get());
    resting.addCollisionObject(be.body.get());
    forEachRestingTransform(*b, [&](Transform& t) {
      restingByTransform[&t] = b;
      t.setChangeList(&movedResting);
    });
  }
  std::erase_if(bodies, [](const RigidBody* b) { return b->backend->resting; });
  restedSinceOptimize += leaving.size();
  tidyQueriedTree(restingBroadphase, resting.getNumCollisionObjects(), restedSinceOptimize);
}

}  // namespace dd
