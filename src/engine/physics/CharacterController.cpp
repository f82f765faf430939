// The walking controller: a kinematic capsule moved by sweeps. A move lifts by the step
// offset, slides horizontally along what it meets, then settles back down onto the ground.
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace dd {

namespace {

constexpr int kSlideIterations = 4;      // surfaces one horizontal move may slide along
constexpr int kDepenetrationPasses = 4;  // pushes out of overlaps before moving
constexpr float kMinMove = 1e-5f;        // metres: shorter moves are not swept
constexpr glm::vec3 kWorldUp{0, 1, 0};

struct Sweeper {
  PhysicsWorld::Impl& world;
  const btConvexShape& shape;
  PhysicsWorld::Impl::QueryFilter filter;

  // Moves pos toward pos + delta, stopping skin short of the first hit.
  bool move(glm::vec3& pos, const glm::vec3& delta, float skin, RaycastHit& hit) const {
    float length = glm::length(delta);
    if (length < kMinMove) return false;
    glm::quat id(1, 0, 0, 0);
    float fraction = 1;
    if (!world.sweep(shape, toBt(pos, id), toBt(pos + delta, id), filter, hit, fraction)) {
      pos += delta;
      return false;
    }
    pos += delta / length * std::max(0.0f, fraction * length - skin);
    return true;
  }
};

// Pushes out of whatever solid the capsule overlaps (a car parked into it, a teleport).
struct Overlaps : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  const PhysicsWorld::Impl::QueryFilter* filter;
  glm::vec3 push{0};
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter->accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), -2);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() >= 0) return 0;
    glm::vec3 n = toGlm(cp.m_normalWorldOnB);  // from B toward A
    if (w0->getCollisionObject() != self) n = -n;
    glm::vec3 want = n * -cp.getDistance();
    for (int i = 0; i < 3; ++i)  // largest push per axis, so two contacts do not add up
      if (std::abs(want[i]) > std::abs(push[i])) push[i] = want[i];
    return 0;
  }
};

// One move's collision work, with the controller's settings.
struct Walk {
  PhysicsWorld::Impl& world;
  Sweeper sweeper;
  btCollisionObject* self;
  float skin, cosLimit, stepOffset, halfHeight;

  void depenetrate(glm::vec3& pos) const {
    Overlaps overlaps;
    overlaps.self = self;
    overlaps.filter = &sweeper.filter;
    for (int i = 0; i < kDepenetrationPasses; ++i) {
      overlaps.push = glm::vec3(0);
      self->setWorldTransform(toBt(pos, glm::quat(1, 0, 0, 0)));
      world.world.contactTest(self, overlaps);
      world.resting.contactTest(self, overlaps);
      if (glm::length(overlaps.push) < 1e-4f) break;
      pos += overlaps.push;
    }
  }

  // Across, sliding along walls; walls steeper than the limit are not climbed.
  bool slide(glm::vec3& pos, glm::vec3 remaining) const {
    bool touchedSides = false;
    RaycastHit hit;
    for (int i = 0; i < kSlideIterations && glm::length(remaining) > kMinMove; ++i) {
      glm::vec3 from = pos;
      if (!sweeper.move(pos, remaining, skin, hit)) break;
      glm::vec3 n = hit.normal;
      if (n.y < cosLimit) {
        touchedSides = true;
        n.y = 0;
        n = glm::dot(n, n) > 1e-8f ? glm::normalize(n) : -glm::normalize(remaining);
      }
      remaining -= pos - from;
      remaining -= n * glm::dot(remaining, n);
      remaining.y = 0;
    }
    return touchedSides;
  }

  // A step's edge under the rounded bottom reads steep; the ground under the centre says
  // whether it really is a slope.
  bool walkable(const glm::vec3& pos, const RaycastHit& hit) const {
    if (hit.normal.y >= cosLimit) return true;
    RaycastHit below;
    return world.raycast(pos, pos - kWorldUp * (halfHeight + stepOffset + skin), sweeper.filter,
                         below) &&
           below.normal.y >= cosLimit;
  }
};

}  // namespace

CharacterController::CharacterController() = default;

CharacterController::~CharacterController() {
  if (backend && backend->world) backend->world->removeCharacter(*this);
}

void CharacterController::onEnable() {
  if (auto* world = engine().system<PhysicsWorld>()) world->impl().addCharacter(*this);
}

void CharacterController::onDisable() {
  if (backend && backend->world) backend->world->removeCharacter(*this);
}

bool CharacterController::isGrounded() const { return backend && (backend->flags & Below); }

glm::vec3 CharacterController::velocity() const {
  return backend ? backend->velocity : glm::vec3(0);
}

int CharacterController::move(const glm::vec3& displacement) {
  const float dt = engine().time().deltaTime();
  const glm::vec3 start = transform().position();
  if (!backend || !backend->world) {  // no physics: nothing to collide with
    transform().setPosition(start + displacement);
    return 0;
  }
  auto& be = *backend;
  PhysicsWorld::Impl& world = *be.world;
  if (be.builtRadius != radius || be.builtHeight != height) {
    world.removeCharacter(*this);
    world.addCharacter(*this);
  }
  Walk walk{world, {world, *be.shape, {}}, be.object.get(), std::max(skinWidth, 1e-3f),
            std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))), std::max(stepOffset, 0.0f),
            std::max(height * 0.5f, radius)};
  walk.sweeper.filter.ignoreObject = be.object.get();
  walk.sweeper.filter.ignoreCharacter = this;
  walk.sweeper.filter.mask = world.matrix[static_cast<size_t>(gameObject().layer() & 31)];
  const float skin = walk.skin;
  const glm::vec3 offset = transform().rotation() * center;
  const glm::vec3 capsuleStart = start + offset;
  glm::vec3 pos = capsuleStart;
  walk.depenetrate(pos);

  const bool wasGrounded = be.flags & Below;
  const glm::vec3 horizontal(displacement.x, 0, displacement.z);
  const bool walking = glm::length(horizontal) > kMinMove;
  int flags = 0;
  RaycastHit hit;
  // 1. Up by the step offset, so that low steps pass under the capsule; 2. across.
  const float liftFrom = pos.y;
  if (walking && walk.stepOffset > 0)
    walk.sweeper.move(pos, kWorldUp * (walk.stepOffset + skin), skin, hit);
  const float lift = pos.y - liftFrom;
  if (walk.slide(pos, horizontal)) flags |= Sides;

  // 3. Up by a rising move; down by a falling one, the lift, and (when it was on the ground)
  // the step offset so that it follows steps down rather than flying off them.
  if (displacement.y > 0 && walk.sweeper.move(pos, kWorldUp * displacement.y, skin, hit))
    flags |= Above;
  const float fall = std::max(-displacement.y, 0.0f) + lift;
  const float reach = fall + (wasGrounded && walking && displacement.y <= 0 ? walk.stepOffset : 0.0f);
  if (reach > kMinMove) {
    glm::vec3 probe = pos;
    if (walk.sweeper.move(probe, -kWorldUp * (reach + skin), skin, hit)) {
      if (!walk.walkable(probe, hit) && probe.y > capsuleStart.y + 1e-3f) {
        // Too steep to climb: give back the horizontal part of the move.
        probe = capsuleStart;
        walk.sweeper.move(probe, -kWorldUp * std::max(-displacement.y, 0.0f), skin, hit);
      }
      pos = probe;
      flags |= Below;
    } else {
      pos.y -= fall;
    }
  }

  transform().setPosition(pos - offset);
  world.placeCharacter(*this);
  be.velocity = dt > 0 ? (pos - capsuleStart) / dt : glm::vec3(0);
  be.flags = flags;
  return flags;
}

}  // namespace dd
