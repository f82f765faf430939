#pragma once
// The physics world's private parts: Bullet objects, what each of them stands for, and the
// component back ends. Only files of this folder include it.
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace dd {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBt(const glm::vec3& p, const glm::quat& q) {
  return btTransform(toBt(q), toBt(p));
}

// What one Bullet collision object stands for (its user pointer).
struct ObjectRecord {
  enum class Kind { Static, BodySolids, BodyTrigger, Character };
  Kind kind = Kind::Static;
  Collider* collider = nullptr;             // the one collider (all kinds but BodySolids)
  RigidBody* body = nullptr;                // the owning body (BodySolids, BodyTrigger)
  CharacterController* character = nullptr; // a walking controller that carries it
  bool trigger = false;
  bool dynamic = false;  // a simulated (non-kinematic) body: Bullet resolves its contacts
  bool roundPost = false;  // a static upright CapsuleCollider::roundPost
  bool leaving = false;    // a body on its way out of the stepped world (its pairs go first)
  int layer = 0;
  // The last trigger probe of this object (Contacts.cpp): its step, and the shape (and for a
  // body's trigger the pose) it saw, so that one asleep as it was need not be probed again.
  uint64_t probedStep = 0;
  uint64_t probedVersion = ~0ull;
  const void* probedShape = nullptr;

  // Moves on its own: pairs with it raise trigger events.
  bool moving() const { return body || character; }
  // Same owner: never touch each other.
  bool sameOwner(const ObjectRecord& o) const {
    return (body && body == o.body) || (character && character == o.character);
  }
  // The collider behind a hit on this object; part is the compound child for bodies.
  Collider* colliderAt(int part) const;
};

inline const ObjectRecord* recordOf(const btCollisionObject* o) {
  return o ? static_cast<const ObjectRecord*>(o->getUserPointer()) : nullptr;
}

// Everything a collider's Bullet side is built from; content sets fields right after adding
// the component, so a collider is rebuilt once if these changed before its first step.
struct ColliderSignature {
  int shape = 0;
  glm::vec3 size{0};  // box size, or (radius, height, direction)
  glm::vec3 center{0};
  glm::vec3 scale{0};
  const void* mesh = nullptr;
  float friction = 0, bounciness = 0;
  int layer = 0;
  bool trigger = false;
  bool roundPost = false;
  bool operator==(const ColliderSignature&) const = default;
};

struct Collider::Backend {
  PhysicsWorld::Impl* world = nullptr;
  ColliderSignature built;
  bool registered = false;
  RigidBody* owner = nullptr;  // solid part or trigger of this body
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
  std::shared_ptr<const CollisionMesh> meshKeep;  // the arrays point into it
  std::unique_ptr<btCollisionObject> object;      // statics and body triggers
  ObjectRecord record;
  uint64_t pushedVersion = ~0ull;
  size_t slot = 0;                 // where it is in the world's colliders
  size_t freshSlot = kNotFresh;    // where it is in the world's fresh list
  uint64_t serial = 0;             // order of joining the world: events go out in it
  bool watchesMoves = false;       // its transform reports changes to the world
  static constexpr size_t kNotFresh = ~size_t(0);
};

struct RigidBody::Backend {
  PhysicsWorld::Impl* world = nullptr;
  bool registered = false;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  ObjectRecord record;
  std::vector<Collider*> solids;    // compound child i is solids[i]
  std::vector<Collider*> triggers;  // own objects that follow the body
  glm::vec3 com{0};                 // body axes, metres
  bool comOverride = false;
  bool shapeDirty = true;
  uint64_t writtenVersion = ~0ull;  // the transform version the last pose write left
  // Settings last given to Bullet, to notice changes made by game code.
  float appliedMass = -1, appliedDrag = -1, appliedAngularDrag = -1;
  bool appliedKinematic = false, appliedNeverSleep = false;
  // Kinematic glide target and the previous pose for its velocity.
  bool hasTarget = false;
  glm::vec3 targetPosition{0};
  glm::quat targetRotation{1, 0, 0, 0};
  glm::vec3 kinematicVelocity{0}, kinematicAngularVelocity{0};
  // Velocities before the step, for the relative velocity of a new contact.
  glm::vec3 preStepVelocity{0}, preStepAngular{0};
  // At rest far from anything that moves: out of the stepped world, in the resting one.
  bool resting = false;
  size_t restingSlot = 0;  // where it is in the world's resting list
  bool hasWheels = false;  // a car: its wheels are solved every step, so it stays stepped
};

struct WheelCollider::Backend {
  PhysicsWorld::Impl* world = nullptr;
  float omega = 0;          // spin, rad/s, positive rolling forward
  float spinAngleDeg = 0;   // the visual spin
  float extension = 0;      // current travel below the mount, 0..d
  bool grounded = false;
  WheelHit hit;
  Ref<Collider> hitCollider;
  float lowSpeedSeconds = 0;    // time with |v_long| under the sticky speed
  float lowLateralSeconds = 0;  // time with |v_lat| under the sticky speed
  float lastMotor = 0, lastBrake = 0, lastSteer = 0;  // inputs of the last step (wake-up)
};

struct CharacterController::Backend {
  PhysicsWorld::Impl* world = nullptr;
  std::unique_ptr<btCapsuleShape> shape;
  std::unique_ptr<btCollisionObject> object;
  ObjectRecord record;
  float builtRadius = 0, builtHeight = 0;
  uint64_t pushedVersion = ~0ull;
  glm::vec3 velocity{0};
  int flags = 0;
};

// Layers, triggers and owners decide which broadphase pairs Bullet resolves.
struct PairFilter : btOverlapFilterCallback {
  const std::array<uint32_t, 32>* matrix = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet's own kinematic bookkeeping walks every object of the world, the city's thousands
// of statics included; only our bodies can be kinematic, so it walks those alone.
class StepWorld : public btDiscreteDynamicsWorld {
 public:
  StepWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
            btCollisionConfiguration* c, const std::vector<RigidBody*>* bodies)
      : btDiscreteDynamicsWorld(d, b, s, c), bodies_(bodies) {}

 protected:
  void saveKinematicState(btScalar timeStep) override;
  // The city's thousands of posts sleep until hit: only awake bodies are damped and predicted.
  void predictUnconstraintMotion(btScalar timeStep) override;
  // Contacts with round posts are shaped before they are solved (RoundPosts.cpp).
  void solveConstraints(btContactSolverInfo& info) override;

 private:
  const std::vector<RigidBody*>* bodies_;
};

struct PhysicsWorld::Impl {
  explicit Impl(Engine& engine);
  ~Impl();

  Engine& engine;
  glm::vec3* gravity = nullptr;  // the world's public setting
  std::array<uint32_t, 32> matrix{};

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::vector<RigidBody*> bodies;  // in the stepped world; before the world, which walks it
  StepWorld world{&dispatcher, &broadphase, &solver, &config, &bodies};
  PairFilter filter;
  // Triggers live in a world of their own that is queried and never stepped: Bullet's step
  // walks every object its world holds, and triggers never take part in its pairs. Its
  // broadphase keeps no pairs and does no pair search when a trigger is added or moved.
  btNullPairCache noPairs;
  btDbvtBroadphase sensorBroadphase{&noPairs};
  btCollisionWorld sensors{&dispatcher, &sensorBroadphase, &config};
  btCollisionWorld& worldOf(const ObjectRecord& r) { return r.trigger ? sensors : world; }
  size_t sensorsAddedSinceOptimize = 0;
  // Bodies asleep where nothing that moves can reach them within a step rest in a world of
  // their own, queried like the stepped one and never stepped. Bullet's step walks every
  // body and every pair of its world each step, and the city's thousands of props and posts
  // sleep on the ground from start to end: the stepped world holds what moves and what it
  // may touch next, so that a step costs what is near the cars rather than the whole city.
  btNullPairCache noRestingPairs;
  btDbvtBroadphase restingBroadphase{&noRestingPairs};
  btCollisionWorld resting{&dispatcher, &restingBroadphase, &config};
  std::vector<RigidBody*> restingBodies;
  // The resting bodies' transforms report moves here: a body moved by hand is roused.
  std::vector<Transform*> movedResting;
  std::unordered_map<const Transform*, RigidBody*> restingByTransform;
  // Around every moving body and walker, the box that it may sweep within a step or so:
  // resting bodies inside are roused before the step, sleepers outside the wider box rest.
  struct Reach {
    btVector3 lo, hi;
  };
  std::vector<Reach> reaches;
  size_t restedSinceOptimize = 0;

  std::vector<Collider*> colliders;  // every registered collider
  uint64_t nextColliderSerial = 1;
  // Colliders that are not part of a body are placed again only when their transform says it
  // changed, so a step costs nothing for the city's many statics that never move.
  std::vector<Transform*> movedTransforms;                      // since the last step
  std::unordered_map<const Transform*, int> watchedTransforms;  // colliders watching each
  std::vector<Collider*> fresh;      // registered since the last step or query; null: gone
  std::vector<WheelCollider*> wheels;
  std::vector<CharacterController*> characters;

  // Trigger overlaps and solid contacts of the last step, by collider pair (lower first).
  using PairKey = std::pair<Collider*, Collider*>;
  struct TriggerPair {
    PairKey key;
    Ref<Collider> a, b;
  };
  std::vector<TriggerPair> triggerPairs;  // sorted by key
  // Trigger overlaps are probed from what moved since the last step: awake bodies, walking
  // controllers and the statics placed meanwhile; an overlap of which neither side was
  // probed stands as it was. After a change of layers or scenes every body is probed once.
  uint64_t triggerStep = 0;
  bool probeAllBodies = true;
  std::vector<Ref<Collider>> placedStatics;  // since the last probe, in the order placed
  // Kept from step to step, so that finding and sending overlaps allocates nothing.
  struct TriggerEvent {
    int kind;
    Ref<Collider> a, b;
    std::pair<uint64_t, uint64_t> order;  // the colliders' serials, lower first
  };
  struct TriggerScratch {
    std::vector<PairKey> found;
    std::vector<TriggerPair> pairs;
    std::vector<TriggerEvent> events, exits;
    std::vector<const btCollisionObject*> candidates;
    std::vector<Ref<Collider>> placed;
  } triggerScratch;
  std::vector<PairKey> contactPairs;  // sorted

  bool layersCollide(int a, int b) const {
    return (matrix[static_cast<size_t>(a & 31)] >> (b & 31)) & 1u;
  }

  // --- registration (PhysicsWorld.cpp, Bodies.cpp)
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  // Rebuilds fresh colliders whose fields were set after they were added.
  void settleFresh();
  void optimizeSensors();
  // After a change of the layer matrix: the pair cache follows the filter again.
  void refilterPairs(bool allowedMore);
  static ColliderSignature signatureOf(Collider& c);
  void addBody(RigidBody& b);
  void removeBody(RigidBody& b);
  void addWheel(WheelCollider& w);
  void removeWheel(WheelCollider& w);
  void addCharacter(CharacterController& c);
  void removeCharacter(CharacterController& c);
  // A resting body back into the stepped world (asleep still); nothing for one stepped.
  void rouse(RigidBody& b);

  // --- shapes and poses (Bodies.cpp)
  void buildColliderShape(Collider& c);
  void placeStatic(Collider& c);
  void watchMoves(Collider& c);
  void unwatchMoves(Collider& c);
  void placeMovedStatics();
  void placeBodyTriggers(RigidBody& b);
  void rebuildBody(RigidBody& b);
  void syncBodySettings(RigidBody& b);
  void pushPoses();
  void pullPoses();
  btTransform bodyTransformFromPose(RigidBody& b) const;
  void placeCharacter(CharacterController& c);
  // Resting and rousing (Bodies.cpp): before the step, what moves rouses what it may reach;
  // after it, sleepers out of every reach go to rest.
  template <class F>
  void forEachRestingTransform(RigidBody& b, F&& f);
  void rouseMovedResting();
  void rouseWithinReach();
  void restFarSleepers();

  // --- the wheels (WheelSolver.cpp)
  void stepWheels(float h);

  // --- events (Contacts.cpp)
  void detectTriggers();
  void detectContacts();
  void forgetCollider(Collider& c);  // exits now: it is going away
  void sendTrigger(int kind, Collider& a, Collider& b);

  // --- queries
  struct QueryFilter {
    LayerMask mask = kAllLayers;
    QueryTriggers triggers = QueryTriggers::Ignore;
    bool solids = true;  // false: triggers only
    const btCollisionObject* ignoreObject = nullptr;
    RigidBody* ignoreBody = nullptr;
    CharacterController* ignoreCharacter = nullptr;
    bool accepts(const btCollisionObject* o, int part) const;
  };
  bool raycast(const glm::vec3& from, const glm::vec3& to, const QueryFilter& f,
               RaycastHit& hit) const;
  // Objects whose boxes touch the given box and that the filter lets through.
  void gather(const btVector3& lo, const btVector3& hi, const QueryFilter& f,
              std::vector<const btCollisionObject*>& out) const;
  // A ray against gathered objects only (boxes in closed form): many short rays in one place.
  bool raycastAmong(const std::vector<const btCollisionObject*>& candidates,
                    const glm::vec3& from, const glm::vec3& to, const QueryFilter& f,
                    RaycastHit& hit) const;
  bool sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
             const QueryFilter& f, RaycastHit& hit, float& fraction) const;

  void step();
};

// The transforms whose moves rouse a resting body: its own and its triggers'.
template <class F>
void PhysicsWorld::Impl::forEachRestingTransform(RigidBody& b, F&& f) {
  f(b.transform());
  for (Collider* t : b.backend->triggers)
    if (&t->transform() != &b.transform()) f(t->transform());
}

// The tree of a broadphase that is queried and never stepped (Bullet tidies only stepped
// ones), rebuilt when enough leaves have come in since the last time.
void tidyQueriedTree(btDbvtBroadphase& tree, int leaves, size_t& addedSinceRebuild);
// Where a collider sits in the world: its transform plus the scaled centre offset.
glm::vec3 colliderWorldCenter(const Collider& c);
// The attached body this world knows (registered), nearest above; null when static.
RigidBody* registeredBodyAbove(const GameObject& o);
CharacterController* characterAbove(const GameObject& o);

}  // namespace dd
