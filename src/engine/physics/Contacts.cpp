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

// The objects that hear about a collider's contacts: its own and its owner's.
std::vector<GameObject*> receiversOf(Collider& c) {
  std::vector<GameObject*> out{&c.gameObject()};
  if (GameObject* o = ownerObject(c); o && o != out.front()) out.push_back(o);
  return out;
}

template <class F>
void sendToBehaviours(GameObject& o, F&& f) {
  if (o.destroyed() || !o.activeInHierarchy()) return;
  for (Behaviour* b : o.getAll<Behaviour>())
    if (b->isActiveAndEnabled() && !o.destroyed()) f(*b);
}

bool gone(const Collider& c) { return c.destroyed() || c.gameObject().destroyed(); }

// Finds what one moving object overlaps, trigger pairs only.
struct TriggerProbe : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  const ObjectRecord* selfRecord;
  const std::array<uint32_t, 32>* matrix;
  std::vector<PhysicsWorld::Impl::PairKey>* found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectRecord* o = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!o || o == selfRecord || o->sameOwner(*selfRecord)) return false;
    if (!o->trigger && !selfRecord->trigger) return false;
    return ((*matrix)[selfRecord->layer & 31] >> (o->layer & 31)) & 1u;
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
  auto send = [kind](GameObject& o, Collider& other) {
    sendToBehaviours(o, [&](Behaviour& bh) {
      if (kind == kEnter) bh.onTriggerEnter(other);
      else if (kind == kStay) bh.onTriggerStay(other);
      else bh.onTriggerExit(other);
    });
  };
  for (GameObject* o : receiversOf(a)) send(*o, b);
  for (GameObject* o : receiversOf(b)) send(*o, a);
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

// Every trigger overlap of a moving object, as collider pairs (repeats included).
std::vector<PhysicsWorld::Impl::PairKey> triggerOverlaps(PhysicsWorld::Impl& impl) {
  std::vector<PhysicsWorld::Impl::PairKey> found;
  TriggerProbe probe;
  probe.matrix = &impl.matrix;
  probe.found = &found;
  std::vector<const btCollisionObject*> candidates;
  PhysicsWorld::Impl::QueryFilter all;
  all.triggers = QueryTriggers::Collide;
  auto test = [&](const btCollisionObject* o) {
    probe.self = o;
    probe.selfRecord = recordOf(o);
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    candidates.clear();
    all.solids = probe.selfRecord->trigger;  // a solid only senses triggers
    impl.gather(lo, hi, all, candidates);
    for (const btCollisionObject* other : candidates) {
      auto* proxy = const_cast<btCollisionObject*>(other)->getBroadphaseHandle();
      if (other == o || !probe.needsCollision(proxy)) continue;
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
          Collider* ca = probe.selfRecord->colliderAt(ia);
          Collider* cb = otherRecord->colliderAt(ib);
          if (ca && cb && !gone(*ca) && !gone(*cb)) found.push_back(keyOf(ca, cb));
        });
      });
      if (general)
        impl.world.contactPairTest(const_cast<btCollisionObject*>(o),
                                   const_cast<btCollisionObject*>(other), probe);
    }
  };
  for (RigidBody* b : impl.bodies) {
    if (!b->backend->solids.empty()) test(b->backend->body.get());
    for (Collider* t : b->backend->triggers) test(t->backend->object.get());
  }
  for (CharacterController* c : impl.characters) {
    test(c->backend->object.get());
    forEachRider(*c, [&](Collider& rider) { test(rider.backend->object.get()); });
  }
  return found;
}

}  // namespace

void PhysicsWorld::Impl::detectTriggers() {
  std::vector<PairKey> found = triggerOverlaps(*this);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());

  struct Event {
    int kind;
    Ref<Collider> a, b;
    SendOrder order;
  };
  // Both lists are sorted: one walk pairs this step's overlaps with the last step's.
  std::vector<Event> events, exits;
  std::vector<TriggerPair> now;
  now.reserve(found.size());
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
  triggerPairs = std::move(now);
  auto bySendOrder = [](const Event& x, const Event& y) { return x.order < y.order; };
  std::sort(events.begin(), events.end(), bySendOrder);
  std::sort(exits.begin(), exits.end(), bySendOrder);
  events.insert(events.end(), exits.begin(), exits.end());
  for (Event& e : events)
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
      for (GameObject* o : receiversOf(self))
        sendToBehaviours(*o, [&](Behaviour& bh) { bh.onCollisionEnter(c); });
    };
    tell(*a, *b, true);
    tell(*b, *a, false);
  }
}

}  // namespace dd
