/*
 * Passes a component's velocity, force and pose calls to its Bullet body while that body is
 * registered with the physics world. Reads take the body as it stands, whereas pushes and
 * placements rouse it first, and forces and torques also sync its mass and flags. Without a
 * registered body, velocities read as zero and pushes do nothing, but setPose still moves the
 * transform. Kinematic bodies refuse velocities and forces; movePosition and moveRotation leave
 * them a target in the backend instead.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace dd {

namespace {

btRigidBody* live(const RigidBody& b) {
  // A backend can exist unregistered, for example after setCenterOfMass on a body not yet enabled,
  // so its pointer alone proves nothing.
  return b.backend && b.backend->registered ? b.backend->body.get() : nullptr;
}

bool finite(const glm::vec3& v) {
  // Bullet builds each new velocity on the old one, so a single NaN would stay in the body;
  // callers drop the whole vector.
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A body about to be pushed or placed: back in the stepped world if it was resting.
btRigidBody* roused(RigidBody& b) {
  btRigidBody* rb = live(b);
  if (rb) b.backend->world->rouse(b);
  return rb;
}

// Mass and flags as set right now (content sets them right after adding the body).
btRigidBody* liveAndCurrent(RigidBody& b) {
  btRigidBody* rb = roused(b);
  // The mass-free force modes multiply by the component's mass and Bullet divides by its own, so
  // the two must agree before the push.
  if (rb) b.backend->world->syncBodySettings(b);
  return rb;
}

}  // namespace

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  // Must happen before the backend member, which owns the Bullet body, is freed.
  if (backend && backend->registered) backend->world->removeBody(*this);
}

void RigidBody::awake() {}

void RigidBody::onEnable() {
  if (auto* world = engine().system<PhysicsWorld>()) world->impl().addBody(*this);
}

void RigidBody::onDisable() {
  if (backend && backend->registered) backend->world->removeBody(*this);
}

glm::vec3 RigidBody::velocity() const {
  btRigidBody* rb = live(*this);
  if (!rb) return glm::vec3(0);
  // setVelocity refuses kinematic bodies, so their reading comes from the velocity kept in the
  // backend, not from Bullet.
  return isKinematic ? backend->kinematicVelocity : toGlm(rb->getLinearVelocity());
}

void RigidBody::setVelocity(const glm::vec3& v) {
  // Rousing comes before the other tests, so even a refused velocity rouses a resting body.
  if (btRigidBody* rb = roused(*this); rb && !isKinematic && finite(v)) {
    rb->setLinearVelocity(toBt(v));
    rb->activate(true);
  }
}

glm::vec3 RigidBody::angularVelocity() const {
  btRigidBody* rb = live(*this);
  if (!rb) return glm::vec3(0);
  return isKinematic ? backend->kinematicAngularVelocity : toGlm(rb->getAngularVelocity());
}

void RigidBody::setAngularVelocity(const glm::vec3& w) {
  if (btRigidBody* rb = roused(*this); rb && !isKinematic && finite(w)) {
    rb->setAngularVelocity(toBt(w));
    rb->activate(true);
  }
}

glm::vec3 RigidBody::localVelocity() const {
  // A body turned to face world +x and moving at (10, 0, 0) reads (0, 0, 10): all forward.
  return glm::inverse(transform().rotation()) * velocity();
}

glm::vec3 RigidBody::pointVelocity(const glm::vec3& worldPoint) const {
  // The arm starts at the centre of mass, where Bullet measures linear velocity. Spinning at 2
  // rad/s about +y, a point 3 m along +z gains 6 m/s along +x.
  return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

glm::vec3 RigidBody::centerOfMass() const {
  if (!live(*this)) return backend ? backend->com : glm::vec3(0);
  // A changed shape can move the centre, so this const read may rebuild the body;
  // worldCenterOfMass and pointVelocity can trigger it too.
  if (backend->shapeDirty) backend->world->rebuildBody(const_cast<RigidBody&>(*this));
  return backend->com;
}

void RigidBody::setCenterOfMass(const glm::vec3& local) {
  // Creating the backend here lets the centre be set before the body is enabled.
  if (!backend) backend = std::make_unique<Backend>();
  backend->comOverride = true;
  backend->com = local;
  if (live(*this)) backend->world->rebuildBody(*this);
}

glm::vec3 RigidBody::worldCenterOfMass() const {
  return transform().position() + transform().rotation() * centerOfMass();
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
  btRigidBody* rb = liveAndCurrent(*this);
  if (!rb || isKinematic || !finite(force)) return;
  btVector3 f = toBt(force);
  // Forces gather until the next step, impulses change the velocity at once. With mass 1000, an
  // Acceleration of 3 is applied as a force of 3000 and a VelocityChange of 3 as an impulse of
  // 3000.
  switch (mode) {
    case ForceMode::Force: rb->applyCentralForce(f); break;
    case ForceMode::Acceleration: rb->applyCentralForce(f * mass); break;
    case ForceMode::Impulse: rb->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rb->applyCentralImpulse(f * mass); break;
  }
  rb->activate(true);
}

void RigidBody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) {
  addForce(transform().rotation() * localForce, mode);
}

void RigidBody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                   ForceMode mode) {
  btRigidBody* rb = liveAndCurrent(*this);
  if (!rb || isKinematic || !finite(force) || !finite(worldPoint)) return;
  // Bullet wants the point relative to the centre of mass, which is the origin of its body
  // transform, not the component's position.
  btVector3 rel = toBt(worldPoint) - rb->getWorldTransform().getOrigin();
  btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force: rb->applyForce(f, rel); break;
    case ForceMode::Acceleration: rb->applyForce(f * mass, rel); break;
    case ForceMode::Impulse: rb->applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: rb->applyImpulse(f * mass, rel); break;
  }
  rb->activate(true);
}

void RigidBody::addTorque(const glm::vec3& torque, ForceMode mode) {
  btRigidBody* rb = liveAndCurrent(*this);
  if (!rb || isKinematic || !finite(torque)) return;
  btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force: rb->applyTorque(t); break;
    case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
    // The two mass-free modes change the spin directly, whatever the inertia.
    case ForceMode::Acceleration:
      rb->setAngularVelocity(rb->getAngularVelocity() + t * Time::kFixedStep);
      break;
    case ForceMode::VelocityChange: rb->setAngularVelocity(rb->getAngularVelocity() + t); break;
  }
  rb->activate(true);
}

void RigidBody::setPose(const glm::vec3& position, const glm::quat& rotation) {
  btRigidBody* rb = roused(*this);
  // Done before the null test so that an unregistered body moves too.
  transform().setPositionAndRotation(position, rotation);
  if (!rb) return;
  // A glide still pending would otherwise outlive the teleport.
  backend->hasTarget = false;
  rb->setWorldTransform(backend->world->bodyTransformFromPose(*this));
  // Without this, interpolation would still start from the old place.
  rb->setInterpolationWorldTransform(rb->getWorldTransform());
  backend->writtenVersion = transform().version();
  // Refreshes the broadphase box now, so queries made before the next step find the body here.
  backend->world->world.updateSingleAabb(rb);
  backend->world->placeBodyTriggers(*this);
  rb->activate(true);
}

void RigidBody::movePosition(const glm::vec3& position) {
  if (!live(*this) || !isKinematic) return setPose(position, transform().rotation());
  // The first move call fills in the other half from the current pose; a later moveRotation then
  // replaces only the rotation, so both calls combine in either order.
  if (!backend->hasTarget) backend->targetRotation = transform().rotation();
  backend->hasTarget = true;
  backend->targetPosition = position;
}

void RigidBody::moveRotation(const glm::quat& rotation) {
  if (!live(*this) || !isKinematic) return setPose(transform().position(), rotation);
  if (!backend->hasTarget) backend->targetPosition = transform().position();
  backend->hasTarget = true;
  backend->targetRotation = rotation;
}

void RigidBody::wakeUp() {
  // activate also restarts Bullet's countdown to sleep.
  if (btRigidBody* rb = roused(*this)) rb->activate(true);
}

}  // namespace dd
