// The world: Bullet set-up, who is registered where, the fixed step and the queries.
//
// Sections: 1 set-up and tear-down · 2 registration of colliders, bodies, wheels and
// characters · 3 the step · 4 queries
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/Overlap.h"
#include "engine/physics/PhysicsInternal.h"

namespace dd {

namespace {

template <class T>
void eraseValue(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

bool goingAway(const Component& c) { return c.destroyed() || c.gameObject().destroyed(); }

}  // namespace

ColliderSignature PhysicsWorld::Impl::signatureOf(Collider& c) {
  ColliderSignature s;
  s.shape = static_cast<int>(c.shape());
  if (auto* b = dynamic_cast<BoxCollider*>(&c)) s.size = b->size;
  if (auto* sp = dynamic_cast<SphereCollider*>(&c)) s.size = {sp->radius, 0, 0};
  if (auto* cap = dynamic_cast<CapsuleCollider*>(&c)) {
    s.size = {cap->radius, cap->height, static_cast<float>(cap->direction)};
    s.roundPost = cap->roundPost;
  }
  if (auto* m = dynamic_cast<MeshCollider*>(&c)) s.mesh = m->mesh.get();
  s.center = c.center;
  s.scale = c.transform().lossyScale();
  s.friction = c.friction;
  s.bounciness = c.bounciness;
  s.layer = c.gameObject().layer();
  s.trigger = c.isTrigger;
  return s;
}

namespace {

// Walks an object's subtree, not entering objects that carry another rigid body.
template <class F>
void forEachInBodyTree(GameObject& root, const RigidBody* self, F&& f) {
  std::vector<GameObject*> open{&root};
  while (!open.empty()) {
    GameObject* o = open.back();
    open.pop_back();
    if (o != &root) {
      bool otherBody = false;
      for (auto* b : o->getAll<RigidBody>())
        otherBody |= b != self && b->backend && b->backend->registered;
      if (otherBody) continue;
    }
    f(*o);
    for (Transform* t : o->transform().children()) open.push_back(&t->gameObject());
  }
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* r0 = recordOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  auto* r1 = recordOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  if (!r0 || !r1) return true;
  // Triggers are our own business (Contacts.cpp); Bullet only resolves solid pairs in which a
  // simulated body takes part.
  if (r0->trigger || r1->trigger) return false;
  if (!r0->dynamic && !r1->dynamic) return false;
  if (r0->sameOwner(*r1)) return false;
  return ((*matrix)[r0->layer & 31] >> (r1->layer & 31)) & 1u;
}

// ---------------------------------------------------------------- 1 set-up

void StepWorld::saveKinematicState(btScalar timeStep) {
  for (RigidBody* b : *bodies_) {
    btRigidBody* rb = b->backend->body.get();
    if (rb->isInWorld() && rb->getActivationState() != ISLAND_SLEEPING && rb->isKinematicObject())
      rb->saveKinematicState(timeStep);
  }
}

// A sleeping body stands still: damping and a predicted pose change nothing for it (its
// interpolation pose is its pose, kept so whenever it is placed by hand).
void StepWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
    body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
  matrix.fill(0xffffffffu);
  filter.matrix = &matrix;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Statics are placed by hand (placeStatic); only moving objects need fresh boxes each step.
  world.setForceUpdateAllAabbs(false);
  // Bullet tidies a share of its settled leaves' tree every step, from the start again each
  // time a leaf settles; the city's tens of thousands of statics made that hundreds of
  // passes a step. One pass a step keeps it tidy as leaves come and go.
  broadphase.m_fupdates = 0;
  // Nothing is stepped there: pairs would only be thrown away.
  sensorBroadphase.m_deferedcollide = true;
  restingBroadphase.m_deferedcollide = true;
}

PhysicsWorld::Impl::~Impl() {
  // Components outlive the world only when the world is removed first: leave them inert.
  for (CharacterController* c : characters) {
    world.removeCollisionObject(c->backend->object.get());
    c->backend->world = nullptr;
  }
  for (Collider* c : colliders) {
    if (c->backend->object) worldOf(c->backend->record).removeCollisionObject(c->backend->object.get());
    unwatchMoves(*c);
    c->backend->world = nullptr;
    c->backend->registered = false;
  }
  for (RigidBody* b : bodies) {
    world.removeRigidBody(b->backend->body.get());
    b->backend->world = nullptr;
    b->backend->registered = false;
  }
  for (RigidBody* b : restingBodies) {
    resting.removeCollisionObject(b->backend->body.get());
    forEachRestingTransform(*b, [](Transform& t) { t.setChangeList(nullptr); });
    b->backend->resting = false;
    b->backend->world = nullptr;
    b->backend->registered = false;
  }
  for (WheelCollider* w : wheels) w->backend->world = nullptr;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
  impl_->gravity = &gravity;
  // Components enabled before the world existed join now.
  for (auto& o : engine.objects()) {
    if (!o->activeInHierarchy() || o->destroyed()) continue;
    for (auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* b = dynamic_cast<RigidBody*>(c.get())) impl_->addBody(*b);
    }
  }
  for (auto& o : engine.objects()) {
    if (!o->activeInHierarchy() || o->destroyed()) continue;
    for (auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* cc = dynamic_cast<CharacterController*>(c.get())) impl_->addCharacter(*cc);
      else if (auto* col = dynamic_cast<Collider*>(c.get())) impl_->addCollider(*col);
      else if (auto* w = dynamic_cast<WheelCollider*>(c.get())) impl_->addWheel(*w);
    }
  }
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  auto& m = impl_->matrix;
  uint32_t ba = 1u << (b & 31), bb = 1u << (a & 31);
  m[a & 31] = collide ? m[a & 31] | ba : m[a & 31] & ~ba;
  m[b & 31] = collide ? m[b & 31] | bb : m[b & 31] & ~bb;
  impl_->probeAllBodies = true;  // overlaps kept for sleepers may no longer count
  impl_->refilterPairs(collide);
}

namespace {

// Pairs the filter now refuses, for one walk of the pair cache.
struct RefusedPairs : btOverlapCallback {
  const PairFilter* filter;
  bool processOverlap(btBroadphasePair& pair) override {
    return !filter->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
  }
};

// Offers every leaf under a body's box to the pair cache, which asks the filter.
struct OfferPairs : btBroadphaseAabbCallback {
  btBroadphaseProxy* self;
  btOverlappingPairCache* cache;
  bool process(const btBroadphaseProxy* other) override {
    if (other != self) cache->addOverlappingPair(self, const_cast<btBroadphaseProxy*>(other));
    return true;
  }
};

}  // namespace

// Bullet keeps the pairs it has and finds new ones only for leaves that move. Taking every
// body out and back in would do that too, but each removal walks the whole pair cache, and
// the content sets its layers once per rule while the city's thousands of props stand in the
// world: one walk of the cache drops what is now refused, and one box query per body offers
// what is now allowed.
void PhysicsWorld::Impl::refilterPairs(bool allowedMore) {
  btOverlappingPairCache* cache = world.getPairCache();
  if (!allowedMore) {
    RefusedPairs refused;
    refused.filter = &filter;
    cache->processAllOverlappingPairs(&refused, &dispatcher);
    return;
  }
  for (RigidBody* body : bodies) {
    btBroadphaseProxy* proxy = body->backend->body->getBroadphaseHandle();
    if (!proxy) continue;
    OfferPairs offer;
    offer.self = proxy;
    offer.cache = cache;
    broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, offer);
  }
}

bool PhysicsWorld::layersCollide(int a, int b) const { return impl_->layersCollide(a, b); }

// ---------------------------------------------------------------- 2 registration

void PhysicsWorld::Impl::addCollider(Collider& c) {
  if (dynamic_cast<CharacterController*>(&c)) return;  // has its own path
  if (!c.backend) c.backend = std::make_unique<Collider::Backend>();
  auto& be = *c.backend;
  if (be.registered) return;
  be.world = this;
  be.registered = true;
  be.built = signatureOf(c);
  be.slot = colliders.size();
  be.serial = nextColliderSerial++;
  colliders.push_back(&c);
  be.freshSlot = fresh.size();
  fresh.push_back(&c);

  RigidBody* owner = registeredBodyAbove(c.gameObject());
  if (owner && c.shape() == Collider::Shape::Mesh) {
    engine.log().warn("physics", "mesh collider '" + c.gameObject().name() +
                                     "' is under a rigid body; it stays static");
    owner = nullptr;
  }
  be.owner = owner;
  if (owner) rouse(*owner);  // its shape or its triggers change
  if (owner && !c.isTrigger) {
    owner->backend->solids.push_back(&c);
    rebuildBody(*owner);
    return;
  }
  buildColliderShape(c);
  be.record = ObjectRecord{};
  be.record.kind = owner ? ObjectRecord::Kind::BodyTrigger : ObjectRecord::Kind::Static;
  be.record.collider = &c;
  be.record.body = owner;
  be.record.character = owner ? nullptr : characterAbove(c.gameObject());
  be.record.trigger = c.isTrigger;
  be.record.layer = c.gameObject().layer();
  auto* capsule = dynamic_cast<CapsuleCollider*>(&c);
  be.record.roundPost = !be.record.moving() && !c.isTrigger && capsule && capsule->roundPost &&
                        capsule->direction == 1;
  be.object = std::make_unique<btCollisionObject>();
  be.object->setCollisionShape(be.shape.get());
  be.object->setUserPointer(&be.record);
  be.object->setFriction(c.friction);
  be.object->setRestitution(c.bounciness);
  int flags = be.record.moving() ? btCollisionObject::CF_KINEMATIC_OBJECT
                                 : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  be.object->setCollisionFlags(flags);
  be.object->forceActivationState(ISLAND_SLEEPING);  // placed by hand, never by Bullet
  if (owner) owner->backend->triggers.push_back(&c);
  placeStatic(c);
  if (!owner) watchMoves(c);
  worldOf(be.record).addCollisionObject(be.object.get());
  if (be.record.trigger) ++sensorsAddedSinceOptimize;
}

void PhysicsWorld::Impl::removeCollider(Collider& c) {
  if (!c.backend || !c.backend->registered) return;
  auto& be = *c.backend;
  be.registered = false;
  // Swap-removal: the city holds tens of thousands of colliders and props come and go.
  Collider* last = colliders.back();
  colliders[be.slot] = last;
  last->backend->slot = be.slot;
  colliders.pop_back();
  if (be.freshSlot != Collider::Backend::kNotFresh) fresh[be.freshSlot] = nullptr;
  be.freshSlot = Collider::Backend::kNotFresh;
  if (RigidBody* owner = be.owner) {
    rouse(*owner);  // its shape or its triggers change
    auto& solids = owner->backend->solids;
    auto it = std::find(solids.begin(), solids.end(), &c);
    if (it != solids.end()) {
      // Take the shape out of the compound at once: the collider may be freed before the
      // next step rebuilds the body.
      auto index = static_cast<int>(it - solids.begin());
      if (owner->backend->compound && index < owner->backend->compound->getNumChildShapes())
        owner->backend->compound->removeChildShapeByIndex(index);
      *it = solids.back();
      solids.pop_back();
      owner->backend->shapeDirty = true;
    }
    eraseValue(owner->backend->triggers, &c);
  }
  be.owner = nullptr;
  unwatchMoves(c);
  if (be.object) {
    worldOf(be.record).removeCollisionObject(be.object.get());
    be.object.reset();
  }
  if (goingAway(c)) forgetCollider(c);
}

void PhysicsWorld::Impl::settleFresh() {
  std::vector<Collider*> list;
  list.swap(fresh);
  for (Collider* c : list)
    if (c) c->backend->freshSlot = Collider::Backend::kNotFresh;
  for (Collider* c : list) {
    if (!c || !c->backend->registered || c->backend->built == signatureOf(*c)) continue;
    removeCollider(*c);
    addCollider(*c);
  }
  for (Collider* c : fresh)
    if (c) c->backend->freshSlot = Collider::Backend::kNotFresh;
  fresh.clear();
  optimizeSensors();
}

// Triggers added one by one make a loose tree (the sensors are never stepped, so Bullet
// never tidies it); a city's worth of them gets a fresh tree once.
void PhysicsWorld::Impl::optimizeSensors() {
  tidyQueriedTree(sensorBroadphase, sensors.getNumCollisionObjects(), sensorsAddedSinceOptimize);
}

void tidyQueriedTree(btDbvtBroadphase& tree, int leaves, size_t& addedSinceRebuild) {
  // A rebuild walks the whole tree: once as many leaves as a quarter of it have come in (a
  // city loading), not every few hundred, as cars and props come and go in play.
  constexpr size_t kRebuildAfterAtLeast = 256;
  if (addedSinceRebuild < std::max(kRebuildAfterAtLeast, static_cast<size_t>(leaves) / 4)) return;
  addedSinceRebuild = 0;
  tree.optimize();
}

void PhysicsWorld::Impl::addBody(RigidBody& b) {
  if (!b.backend) b.backend = std::make_unique<RigidBody::Backend>();
  auto& be = *b.backend;
  if (be.registered) return;
  // Two bodies on one object would both drive its transform, each taking the other's pose
  // for a teleport: the object would stand nowhere a contact could hold it. The first keeps it.
  for (RigidBody* other : b.gameObject().getAll<RigidBody>())
    if (other != &b && other->backend && other->backend->registered) {
      engine.log().warn("physics", "'" + b.gameObject().name() +
                                       "' already has a rigid body; the second one is ignored");
      return;
    }
  be.world = this;
  be.registered = true;
  be.compound = std::make_unique<btCompoundShape>(false, 0);
  be.body = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(1, nullptr, be.compound.get()));
  be.record = ObjectRecord{};
  be.record.kind = ObjectRecord::Kind::BodySolids;
  be.record.body = &b;
  be.record.dynamic = !b.isKinematic;
  be.body->setUserPointer(&be.record);
  be.body->setFriction(0.6f);
  be.appliedMass = -1;
  be.appliedDrag = -1;
  be.appliedNeverSleep = !b.neverSleep;
  bodies.push_back(&b);

  // Claim the colliders of this subtree from whoever held them.
  std::vector<Collider*> claim;
  forEachInBodyTree(b.gameObject(), &b, [&](GameObject& o) {
    for (auto* c : o.getAll<Collider>())
      if (c->backend && c->backend->registered) claim.push_back(c);
  });
  be.solids.clear();
  be.triggers.clear();
  for (Collider* c : claim) {
    removeCollider(*c);
    addCollider(*c);
  }
  if (be.solids.empty()) rebuildBody(b);  // otherwise addCollider did
}

void PhysicsWorld::Impl::removeBody(RigidBody& b) {
  if (!b.backend || !b.backend->registered) return;
  auto& be = *b.backend;
  rouse(b);
  be.registered = false;
  eraseValue(bodies, &b);
  world.removeRigidBody(be.body.get());
  std::vector<Collider*> released = be.solids;
  released.insert(released.end(), be.triggers.begin(), be.triggers.end());
  be.solids.clear();
  be.triggers.clear();
  for (Collider* c : released) {
    c->backend->owner = nullptr;
    removeCollider(*c);
    // They stay in the world as statics (or join a body further up).
    if (c->isActiveAndEnabled() && !c->gameObject().destroyed()) addCollider(*c);
  }
  be.body.reset();
  be.compound.reset();
}

void PhysicsWorld::Impl::addWheel(WheelCollider& w) {
  if (!w.backend) w.backend = std::make_unique<WheelCollider::Backend>();
  if (w.backend->world) return;
  w.backend->world = this;
  wheels.push_back(&w);
}

void PhysicsWorld::Impl::removeWheel(WheelCollider& w) {
  if (!w.backend || !w.backend->world) return;
  w.backend->world = nullptr;
  w.backend->grounded = false;
  eraseValue(wheels, &w);
}

void PhysicsWorld::Impl::addCharacter(CharacterController& c) {
  if (!c.backend) c.backend = std::make_unique<CharacterController::Backend>();
  auto& be = *c.backend;
  if (be.world) return;
  be.world = this;
  float r = std::max(c.radius, 0.01f);
  float cyl = std::max(c.height - 2 * r, 0.0f);
  be.shape = std::make_unique<btCapsuleShape>(r, cyl);
  be.builtRadius = c.radius;
  be.builtHeight = c.height;
  be.record = ObjectRecord{};
  be.record.kind = ObjectRecord::Kind::Character;
  be.record.collider = &c;
  be.record.character = &c;
  be.record.layer = c.gameObject().layer();
  be.object = std::make_unique<btCollisionObject>();
  be.object->setCollisionShape(be.shape.get());
  be.object->setUserPointer(&be.record);
  be.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
  be.object->forceActivationState(ISLAND_SLEEPING);
  placeCharacter(c);
  world.addCollisionObject(be.object.get());
  characters.push_back(&c);
  // Colliders riding on the walker sense triggers as it moves.
  for (Collider* col : colliders)
    if (!col->backend->owner && col->backend->object && characterAbove(col->gameObject()) == &c)
      col->backend->record.character = &c;
}

void PhysicsWorld::Impl::removeCharacter(CharacterController& c) {
  if (!c.backend || !c.backend->world) return;
  auto& be = *c.backend;
  world.removeCollisionObject(be.object.get());
  be.object.reset();
  be.world = nullptr;
  eraseValue(characters, &c);
  for (Collider* col : colliders)
    if (col->backend->record.character == &c) col->backend->record.character = nullptr;
  if (goingAway(c)) forgetCollider(c);
}

// ---------------------------------------------------------------- 3 the step

void PhysicsWorld::Impl::step() {
  const float h = Time::kFixedStep;
  settleFresh();
  pushPoses();
  rouseWithinReach();
  stepWheels(h);
  world.stepSimulation(h, 0);  // exactly one internal step of h: our clock is the engine's
  pullPoses();
  detectTriggers();
  detectContacts();
  restFarSleepers();
}

void PhysicsWorld::fixedStep(Engine&) { impl_->step(); }

void PhysicsWorld::sceneChanged(Engine&) {
  impl_->triggerPairs.clear();
  impl_->probeAllBodies = true;
  impl_->contactPairs.clear();
}

// ---------------------------------------------------------------- 4 queries

namespace {

// Ray casts never see this layer (detectors and score zones).
constexpr int kNeverRaycast = layers::kIgnoreRaycast;

// The closest hit that the filter lets through, for rays and sweeps alike.
template <class Base>
struct FilteredClosest : Base {
  const PhysicsWorld::Impl::QueryFilter* filter;
  const btCollisionObject* object = nullptr;
  btVector3 normal, point;
  int part = -1;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter->accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), -2);
  }
  template <class Result>
  btScalar take(const Result& r, const btCollisionObject* o, bool normalInWorld,
                const btVector3& hitPoint) {
    int p = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (r.m_hitFraction >= this->m_closestHitFraction || !filter->accepts(o, p))
      return this->m_closestHitFraction;
    this->m_closestHitFraction = r.m_hitFraction;
    object = o;
    part = p;
    normal = normalInWorld ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    point = hitPoint;
    return r.m_hitFraction;
  }
};

struct RayCallback : FilteredClosest<btCollisionWorld::RayResultCallback> {
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    btScalar f = take(r, r.m_collisionObject, normalInWorld, btVector3(0, 0, 0));
    m_collisionObject = object;  // what hasHit() reads
    return f;
  }
};

// The closest hit a ray callback kept, along the ray from `from` to `to`.
RaycastHit hitOf(const RayCallback& cb, const glm::vec3& from, const glm::vec3& to) {
  RaycastHit hit;
  hit.distance = cb.m_closestHitFraction * glm::length(to - from);
  hit.point = from + (to - from) * cb.m_closestHitFraction;
  hit.normal = glm::normalize(toGlm(cb.normal));
  hit.collider = recordOf(cb.m_collisionObject)->colliderAt(cb.part);
  return hit;
}

struct SweepCallback : FilteredClosest<btCollisionWorld::ConvexResultCallback> {
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    return take(r, r.m_hitCollisionObject, normalInWorld, r.m_hitPointLocal);
  }
};

}  // namespace

// part -2: the object as a whole (broadphase); otherwise the hit part of it.
bool PhysicsWorld::Impl::QueryFilter::accepts(const btCollisionObject* o, int part) const {
  const ObjectRecord* r = recordOf(o);
  if (!r || o == ignoreObject) return false;
  if (ignoreBody && r->body == ignoreBody) return false;
  if (ignoreCharacter && r->character == ignoreCharacter) return false;
  if (r->trigger ? triggers == QueryTriggers::Ignore : !solids) return false;
  if (part == -2) return true;
  Collider* c = r->colliderAt(part);
  int layer = c ? c->gameObject().layer() : r->layer;
  return layer != kNeverRaycast && ((mask >> (layer & 31)) & 1u);
}

bool PhysicsWorld::Impl::raycast(const glm::vec3& from, const glm::vec3& to,
                                 const QueryFilter& f, RaycastHit& hit) const {
  const_cast<Impl*>(this)->settleFresh();
  RayCallback cb;
  cb.filter = &f;
  if (f.solids) {
    world.rayTest(toBt(from), toBt(to), cb);
    resting.rayTest(toBt(from), toBt(to), cb);
  }
  if (f.triggers == QueryTriggers::Collide) sensors.rayTest(toBt(from), toBt(to), cb);
  if (!cb.hasHit()) return false;
  hit = hitOf(cb, from, to);
  return true;
}

namespace {

struct Gatherer : btBroadphaseAabbCallback {
  const PhysicsWorld::Impl::QueryFilter* filter;
  std::vector<const btCollisionObject*>* out;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (filter->accepts(o, -2)) out->push_back(o);
    return true;
  }
};

}  // namespace

void PhysicsWorld::Impl::gather(const btVector3& lo, const btVector3& hi, const QueryFilter& f,
                                std::vector<const btCollisionObject*>& out) const {
  Gatherer g;
  g.filter = &f;
  g.out = &out;
  if (f.solids) {
    const_cast<btDbvtBroadphase&>(broadphase).aabbTest(lo, hi, g);
    const_cast<btDbvtBroadphase&>(restingBroadphase).aabbTest(lo, hi, g);
  }
  if (f.triggers == QueryTriggers::Collide)
    const_cast<btDbvtBroadphase&>(sensorBroadphase).aabbTest(lo, hi, g);
}

bool PhysicsWorld::Impl::raycastAmong(const std::vector<const btCollisionObject*>& candidates,
                                      const glm::vec3& from, const glm::vec3& to,
                                      const QueryFilter& f, RaycastHit& hit) const {
  const btVector3 a = toBt(from), b = toBt(to);
  RayCallback cb;
  cb.filter = &f;
  for (const btCollisionObject* o : candidates) {
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      btScalar fraction;
      btVector3 normal;
      if (rayHitsBox(*static_cast<const btBoxShape*>(shape), o->getWorldTransform(), a, b,
                     fraction, normal) &&
          fraction < cb.m_closestHitFraction && f.accepts(o, -1)) {
        cb.m_closestHitFraction = fraction;
        cb.m_collisionObject = cb.object = o;
        cb.part = -1;
        cb.normal = normal;
      }
      continue;
    }
    btTransform fromXf(btQuaternion::getIdentity(), a), toXf(btQuaternion::getIdentity(), b);
    btCollisionWorld::rayTestSingle(fromXf, toXf, const_cast<btCollisionObject*>(o), shape,
                                    o->getWorldTransform(), cb);
  }
  if (!cb.hasHit()) return false;
  hit = hitOf(cb, from, to);
  return true;
}

bool PhysicsWorld::Impl::sweep(const btConvexShape& shape, const btTransform& from,
                               const btTransform& to, const QueryFilter& f, RaycastHit& hit,
                               float& fraction) const {
  const_cast<Impl*>(this)->settleFresh();
  SweepCallback cb;
  cb.filter = &f;
  if (f.solids) {
    world.convexSweepTest(&shape, from, to, cb, 0);
    resting.convexSweepTest(&shape, from, to, cb, 0);
  }
  if (f.triggers == QueryTriggers::Collide) sensors.convexSweepTest(&shape, from, to, cb, 0);
  if (!cb.hasHit()) return false;
  fraction = cb.m_closestHitFraction;
  hit.distance = fraction * (to.getOrigin() - from.getOrigin()).length();
  hit.point = toGlm(cb.point);
  hit.normal = cb.normal.length2() > 0 ? glm::normalize(toGlm(cb.normal)) : glm::vec3(0, 1, 0);
  hit.collider = recordOf(cb.object)->colliderAt(cb.part);
  return true;
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                           float maxDistance, RaycastHit& hit, LayerMask mask,
                           QueryTriggers triggers) const {
  if (glm::dot(direction, direction) < 1e-12f || !(maxDistance > 0)) return false;
  maxDistance = std::min(maxDistance, 1e5f);
  Impl::QueryFilter f;
  f.mask = mask;
  f.triggers = triggers;
  return impl_->raycast(origin, origin + glm::normalize(direction) * maxDistance, f, hit);
}

bool PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, RaycastHit& hit, LayerMask mask,
                              QueryTriggers triggers) const {
  if (glm::dot(direction, direction) < 1e-12f || !(maxDistance > 0) || !(radius > 0))
    return false;
  maxDistance = std::min(maxDistance, 1e5f);
  Impl::QueryFilter f;
  f.mask = mask;
  f.triggers = triggers;
  btSphereShape sphere(radius);
  glm::quat id(1, 0, 0, 0);
  float fraction = 0;
  glm::vec3 to = origin + glm::normalize(direction) * maxDistance;
  return impl_->sweep(sphere, toBt(origin, id), toBt(to, id), f, hit, fraction);
}

namespace {

// A solid under the box, part by part; shapes without a closed form go through Bullet.
struct PairHit : btCollisionWorld::ContactResultCallback {
  bool hit = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() <= 0) hit = true;
    return 0;
  }
};

}  // namespace

bool PhysicsWorld::checkBox(const glm::vec3& centre, const glm::vec3& halfExtents,
                            const glm::quat& rotation, LayerMask mask) const {
  impl_->settleFresh();
  btBoxShape box(toBt(glm::max(halfExtents, glm::vec3(1e-3f))));
  const btTransform xf = toBt(centre, rotation);
  btVector3 lo, hi;
  box.getAabb(xf, lo, hi);
  Impl::QueryFilter f;
  f.mask = mask;
  std::vector<const btCollisionObject*> candidates;
  impl_->gather(lo, hi, f, candidates);
  for (const btCollisionObject* o : candidates) {
    const btCollisionShape* shape = o->getCollisionShape();
    const auto* compound = shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE
                               ? static_cast<const btCompoundShape*>(shape)
                               : nullptr;
    const int parts = compound ? compound->getNumChildShapes() : 1;
    for (int i = 0; i < parts; ++i) {
      if (!f.accepts(o, compound ? i : -1)) continue;
      const btCollisionShape& part = compound ? *compound->getChildShape(i) : *shape;
      const btTransform at = compound ? o->getWorldTransform() * compound->getChildTransform(i) : o->getWorldTransform();
      bool handled = false;
      if (shapesOverlap(box, xf, part, at, handled)) return true;
      if (handled) continue;
      btCollisionObject probe, other;
      probe.setCollisionShape(&box);
      probe.setWorldTransform(xf);
      other.setCollisionShape(const_cast<btCollisionShape*>(&part));
      other.setWorldTransform(at);
      PairHit result;
      impl_->world.contactPairTest(&probe, &other, result);
      if (result.hit) return true;
    }
  }
  return false;
}

}  // namespace dd
