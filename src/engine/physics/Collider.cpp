#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsInternal.h"

namespace dd {

Collider::Collider() = default;

Collider::~Collider() {
  if (backend && backend->world && backend->registered) backend->world->removeCollider(*this);
}

RigidBody* Collider::attachedRigidbody() const {
  if (backend && backend->owner) return backend->owner;
  return gameObject().getInParent<RigidBody>();
}

void Collider::setTrigger(bool trigger) {
  if (isTrigger == trigger) return;
  isTrigger = trigger;
  refresh();
}

void Collider::refresh() {
  if (!backend || !backend->world || !backend->registered) return;
  PhysicsWorld::Impl* world = backend->world;
  // The same collider comes back, so its trigger pairs carry on.
  world->removeCollider(*this);
  world->addCollider(*this);
}

void Collider::onEnable() {
  if (auto* world = engine().system<PhysicsWorld>()) world->impl().addCollider(*this);
}

void Collider::onDisable() {
  if (backend && backend->world) backend->world->removeCollider(*this);
}

void Collider::onDestroy() {
  // Disabled earlier and now removed: the other sides of its overlaps hear the exit now.
  if (backend && backend->world) backend->world->forgetCollider(*this);
}

}  // namespace dd
