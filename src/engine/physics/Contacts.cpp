// Trigger enter/stay/exit and collision enter, found after each step, then sent.
// Everything is collected first and sent afterwards, so a callback that removes or disables
// objects never pulls a container from under us; removal itself is deferred by the engine.
#include <algorithm>
#include <tuple>

#include "engine/physics/Overlap.h"
#include "engine/physics/PhysicsInternal.h"

namespace dd {

namespace {

enum TriggerKind { kEnter, kStay, kExit };

// Closer than this counts as an overlap (Bullet reports touching pairs a hair apart).
constexpr float kOverlapSlop = 1e-3f;

PhysicsWorld::Impl::PairKey keyOf(Collider* a, Collider* b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Pairs are kept by address, which differs between runs; they are told in the order their
// colliders joined the world, so that one seed plays the same way every run.
using SendOrder = std::pair<uint64_t, uint64_t>;
SendOrder sendOrderOf(const Collider* first, const Collider* second) {
  auto serial = [](const Collider* c) { return c && c->backend ? c->backend->serial : 0; };
  uint64_t a = serial(first), b = serial(second);
  return a < b ? SendOrder{a, b} : SendOrder{b, a};
}

// The moving owner of a collider, whose object also hears about its contacts.
GameObject* ownerObject(const Collider& c) {
  if (c.backend && c.backend->owner) return &c.backend->owner->gameObject();
  if (c.backend && c.backend->record.character)
    return &c.backend->record.character->gameObject();
  return nullptr;
}

// Calls f on each live behaviour of the object. Components only join during callbacks
// (removal waits for the end of the frame), so walking by index is safe, and those that join
// meanwhile hear from the next event on.
template <class F>
void sendToBehaviours(GameObject& o, F&& f) {
  if (o.destroyed() || !o.activeInHierarchy()) return;
  const size_t count = o.components().size();
  for (size_t i = 0; i < count && !o.destroyed(); ++i) {
    Component* c = o.components()[i].get();
    if (c->destroyed()) continue;
    if (!c->isBehaviour()) continue;
    if (auto* b = static_cast<Behaviour*>(c); b->isActiveAndEnabled()) f(*b);
  }
}

// The objects that hear about a collider's contacts: its own and its owner's.
template <class F>
void sendToReceivers(Collider& c, F&& f) {
  GameObject& own = c.gameObject();
  GameObject* owner = ownerObject(c);
  sendToBehaviours(own, f);
  if (owner && owner != &own) sendToBehaviours(*owner, f);
}

bool gone(const Collider& c) { return c.destroyed() || c.gameObject().destroyed(); }

// The record a probe of the collider stamps: its body's for a body's solid part.
const ObjectRecord* probedRecordOf(const Collider& c) {
  if (!c.backend) return nullptr;  // a walking controller: probed every step
  const auto& be = *c.backend;
  if (be.owner && !be.record.trigger) return &be.owner->backend->record;
  return &be.record;
}

// Whether the pair may form: one side a trigger, one side moving, layers that meet.
bool mayPair(const ObjectRecord& self, const ObjectRecord& other,
             const std::array<uint32_t, 32>& matrix) {
  if (&other == &self || other.sameOwner(self)) return false;
  if (!other.trigger && !self.trigger) return false;
  if (!other.moving() && !self.moving()) return false;
  return (matrix[self.layer & 31] >> (other.layer & 31)) & 1u;
}

// Finds what one object overlaps, trigger pairs only.
struct TriggerProbe : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  const ObjectRecord* selfRecord;
  const std::array<uint32_t, 32>* matrix;
  std::vector<PhysicsWorld::Impl::PairKey>* found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectRecord* o = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return o && mayPair(*selfRecord, *o, *matrix);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                           int index0, const btCollisionObjectWrapper* w1, int,
                           int index1) override {
    if (cp.getDistance() > kOverlapSlop) return 0;
    bool selfFirst = w0->getCollisionObject() == self;
    const ObjectRecord* other = recordOf(selfFirst ? w1->getCollisionObject()
                                                   : w0->getCollisionObject());
    Collider* a = selfRecord->colliderAt(selfFirst ? index0 : index1);
    Collider* b = other->colliderAt(selfFirst ? index1 : index0);
    if (a && b && !gone(*a) && !gone(*b)) found->push_back(keyOf(a, b));
    return 0;
  }
};

// The broadphase's leaves under a probe's box that may pair with it: a big zone's box holds
// thousands of statics of layers it ignores, which never reach the list.
struct CandidateGatherer : btBroadphaseAabbCallback {
  const TriggerProbe* probe;
  std::vector<const btCollisionObject*>* out;
  bool process(const btBroadphaseProxy* proxy) override {
    if (probe->needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
      out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

glm::vec3 velocityAt(const ObjectRecord* r, const glm::vec3& point) {
  if (r->body && r->body->backend) {
    auto& be = *r->body->backend;
    glm::vec3 com = toGlm(be.body->getWorldTransform().getOrigin());
    return be.preStepVelocity + glm::cross(be.preStepAngular, point - com);
  }
  if (r->character) return r->character->velocity();
  return glm::vec3(0);
}

}  // namespace

void PhysicsWorld::Impl::sendTrigger(int kind, Collider& a, Collider& b) {
  auto tell = [kind](Collider& self, Collider& other) {
    sendToReceivers(self, [&](Behaviour& bh) {
      if (kind == kEnter) bh.onTriggerEnter(other);
      else if (kind == kStay) bh.onTriggerStay(other);
      else bh.onTriggerExit(other);
    });
  };
  tell(a, b);
  tell(b, a);
}

namespace {

// The parts of an object: the children of a body's compound, or the one shape.
template <class F>
void forEachPart(const btCollisionObject& o, F&& f) {
  const btCollisionShape* shape = o.getCollisionShape();
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return f(*shape, o.getWorldTransform(), -1);
  auto& compound = *static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    f(*compound.getChildShape(i), o.getWorldTransform() * compound.getChildTransform(i), i);
}

// The colliders that a walking controller carries: its subtree's own statics.
template <class F>
void forEachRider(CharacterController& walker, F&& f) {
  std::vector<Transform*> open{&walker.transform()};
  while (!open.empty()) {
    Transform* t = open.back();
    open.pop_back();
    for (Collider* c : t->gameObject().getAll<Collider>())
      if (c->backend && c->backend->registered && !c->backend->owner && c->backend->object &&
          c->backend->record.character == &walker)
        f(*c);
    open.insert(open.end(), t->children().begin(), t->children().end());
  }
}

// Adds every trigger overlap of one object to found, as collider pairs (repeats included),
// and stamps the object as probed in this step.
void probe(PhysicsWorld::Impl& impl, const btCollisionObject* o) {
  auto& scratch = impl.triggerScratch;
  auto* record = const_cast<ObjectRecord*>(recordOf(o));
  if (record->probedStep == impl.triggerStep) return;
  record->probedStep = impl.triggerStep;
  TriggerProbe probe;
  probe.matrix = &impl.matrix;
  probe.found = &scratch.found;
  probe.self = o;
  probe.selfRecord = record;
  CandidateGatherer gatherer;
  gatherer.probe = &probe;
  gatherer.out = &scratch.candidates;
  btVector3 lo, hi;
  o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
  scratch.candidates.clear();
  if (record->trigger) {  // a solid only senses triggers
    impl.broadphase.aabbTest(lo, hi, gatherer);
    impl.restingBroadphase.aabbTest(lo, hi, gatherer);
  }
  impl.sensorBroadphase.aabbTest(lo, hi, gatherer);
  for (const btCollisionObject* other : scratch.candidates) {
    const ObjectRecord* otherRecord = recordOf(other);
    // Boxes and spheres in closed form; anything else through Bullet, whole object pair.
    bool general = false;
    forEachPart(*o, [&](const btCollisionShape& a, const btTransform& xa, int ia) {
      forEachPart(*other, [&](const btCollisionShape& b, const btTransform& xb, int ib) {
        if (general) return;
        bool handled;
        bool overlap = shapesOverlap(a, xa, b, xb, handled);
        general = !handled;
        if (!overlap) return;
        Collider* ca = record->colliderAt(ia);
        Collider* cb = otherRecord->colliderAt(ib);
        if (ca && cb && !gone(*ca) && !gone(*cb)) scratch.found.push_back(keyOf(ca, cb));
      });
    });
    if (general)
      impl.world.contactPairTest(const_cast<btCollisionObject*>(o),
                                 const_cast<btCollisionObject*>(other), probe);
  }
}

// Probes what may have moved into or out of an overlap since the last step. A body asleep
// with the shape it was last probed with, its triggers where they were, cannot have: its
// overlaps with statics stand, and those with movers are found from the movers' side. (A
// body moved by hand is woken for the step, so asleep means where it was.)
void probeMovers(PhysicsWorld::Impl& impl) {
  const bool all = impl.probeAllBodies;
  impl.probeAllBodies = false;
  auto probeBody = [&](RigidBody* b) {
    auto& be = *b->backend;
    btRigidBody* rb = be.body.get();
    const bool still = !all && !rb->isActive() && be.record.probedShape == rb->getCollisionShape();
    if (!still) {
      if (!be.solids.empty()) probe(impl, rb);
      be.record.probedShape = rb->getCollisionShape();
    }
    for (Collider* t : be.triggers) {
      auto& tr = t->backend->record;
      const uint64_t version = t->transform().version();
      if (still && tr.probedVersion == version && tr.probedShape == t->backend->shape.get()) continue;
      probe(impl, t->backend->object.get());
      tr.probedVersion = version;
      tr.probedShape = t->backend->shape.get();
    }
  };
  for (RigidBody* b : impl.bodies) probeBody(b);
  // Resting bodies are asleep where they were probed, unless every body is to be probed.
  if (all)
    for (RigidBody* b : impl.restingBodies) probeBody(b);
  for (CharacterController* c : impl.characters) {
    probe(impl, c->backend->object.get());
    forEachRider(*c, [&](Collider& rider) { probe(impl, rider.backend->object.get()); });
  }
  // Statics placed since the last step: one may have come to a body asleep there.
  auto& placed = impl.triggerScratch.placed;
  placed.swap(impl.placedStatics);
  for (const Ref<Collider>& r : placed)
    if (Collider* c = r.get(); c && c->backend && c->backend->registered && c->backend->object &&
                               c->backend->object->getBroadphaseHandle() && !gone(*c))
      probe(impl, c->backend->object.get());
  placed.clear();
}

// Overlaps of the last step of which neither side was probed in this one still stand, as
// long as both colliders are still in the world (one switched off leaves it at once).
void keepUnprobedOverlaps(PhysicsWorld::Impl& impl) {
  auto standsUnprobed = [&](const Collider* c) {
    if (!c || gone(*c) || !c->backend || !c->backend->registered) return false;
    return probedRecordOf(*c)->probedStep != impl.triggerStep;
  };
  for (const auto& p : impl.triggerPairs)
    if (standsUnprobed(p.a.get()) && standsUnprobed(p.b.get()))
      impl.triggerScratch.found.push_back(p.key);
}

}  // namespace

void PhysicsWorld::Impl::detectTriggers() {
  ++triggerStep;
  auto& found = triggerScratch.found;
  found.clear();
  probeMovers(*this);
  keepUnprobedOverlaps(*this);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());

  // Both lists are sorted: one walk pairs this step's overlaps with the last step's.
  auto& events = triggerScratch.events;
  auto& exits = triggerScratch.exits;
  auto& now = triggerScratch.pairs;
  events.clear();
  exits.clear();
  now.clear();
  auto last = triggerPairs.begin();
  auto exitBefore = [&](const PairKey* key) {
    for (; last != triggerPairs.end() && (!key || last->key < *key); ++last)
      exits.push_back({kExit, last->a, last->b, sendOrderOf(last->a.get(), last->b.get())});
  };
  for (const PairKey& key : found) {
    exitBefore(&key);
    bool fresh = last == triggerPairs.end() || last->key != key;
    now.push_back(fresh ? TriggerPair{key, key.first, key.second} : std::move(*last++));
    events.push_back({fresh ? kEnter : kStay, now.back().a, now.back().b, sendOrderOf(key.first, key.second)});
  }
  exitBefore(nullptr);
  triggerPairs.swap(now);
  auto bySendOrder = [](const TriggerEvent& x, const TriggerEvent& y) { return x.order < y.order; };
  std::sort(events.begin(), events.end(), bySendOrder);
  std::sort(exits.begin(), exits.end(), bySendOrder);
  events.insert(events.end(), exits.begin(), exits.end());
  for (TriggerEvent& e : events)
    if (Collider* a = e.a.get())
      if (Collider* b = e.b.get()) sendTrigger(e.kind, *a, *b);
}

void PhysicsWorld::Impl::forgetCollider(Collider& c) {
  auto involves = [&c](const PairKey& k) { return k.first == &c || k.second == &c; };
  std::vector<std::tuple<SendOrder, Ref<Collider>, Ref<Collider>>> exits;
  for (const TriggerPair& p : triggerPairs)
    if (involves(p.key)) exits.emplace_back(sendOrderOf(p.a.get(), p.b.get()), p.a, p.b);
  std::sort(exits.begin(), exits.end(),
            [](const auto& x, const auto& y) { return std::get<0>(x) < std::get<0>(y); });
  std::erase_if(triggerPairs, [&](const TriggerPair& p) { return involves(p.key); });
  std::erase_if(contactPairs, involves);
  // The collider is still alive here (this runs from its disable or destroy hook).
  for (auto& [order, a, b] : exits)
    if (a && b) sendTrigger(kExit, *a, *b);
}

void PhysicsWorld::Impl::detectContacts() {
  struct Event {
    PairKey key;
    Ref<Collider> a, b;
    btManifoldPoint point;
    glm::vec3 relativeVelocity;  // a's minus b's
  };
  std::vector<Event> events;  // new pairs only, so few: searched by hand
  std::vector<PairKey> now;
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const ObjectRecord* r0 = recordOf(m->getBody0());
    const ObjectRecord* r1 = recordOf(m->getBody1());
    if (!r0 || !r1 || r0->trigger || r1->trigger) continue;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > kOverlapSlop) continue;
      Collider* a = r0->colliderAt(p.m_index0);
      Collider* b = r1->colliderAt(p.m_index1);
      if (!a || !b) continue;
      PairKey key = keyOf(a, b);
      now.push_back(key);
      if (std::binary_search(contactPairs.begin(), contactPairs.end(), key) ||
          std::any_of(events.begin(), events.end(), [&](const Event& e) { return e.key == key; }))
        continue;
      glm::vec3 at = toGlm(p.getPositionWorldOnB());
      events.push_back({key, a, b, p, velocityAt(r0, at) - velocityAt(r1, at)});
    }
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  contactPairs = std::move(now);
  for (Event& e : events) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) continue;
    Collision c;
    // Each side hears the other, with its own relative velocity and normal.
    auto tell = [&](Collider& self, Collider& other, bool selfIsA) {
      c.collider = &other;
      c.gameObject = &other.gameObject();
      c.rigidbody = other.backend ? other.backend->owner : nullptr;
      c.point = toGlm(e.point.getPositionWorldOnB());
      glm::vec3 normal = toGlm(e.point.m_normalWorldOnB);  // from B toward A
      c.normal = selfIsA ? normal : -normal;
      c.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
      sendToReceivers(self, [&](Behaviour& bh) { bh.onCollisionEnter(c); });
    };
    tell(*a, *b, true);
    tell(*b, *a, false);
  }
}

}  // namespace dd
