/*
 * Enters a wheel in the physics world while it is enabled and turns the state the wheel solver
 * leaves in its backend into readings: spin rate, ground hit and pose. No force is worked out here
 * beyond the friction curve, which the solver evaluates for each tyre direction.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace dd {

float WheelFrictionCurve::evaluate(float slip) const {
  const float a = std::abs(slip);
  const float xe = std::max(extremumSlip, 1e-6f);
  float f;
  if (a < xe) {
    float t = a / xe;
    // With the default curve, slip 0.2 gives t = 0.5 and a value of 0.625.
    f = extremumValue * (t + t * t - t * t * t);  // slope ye/xe at 0, flat at the extremum
  } else if (a < asymptoteSlip) {
    float u = (a - xe) / (asymptoteSlip - xe);
    // Flat at both ends, so the pieces join without a kink: by default, slip 0.6 gives 0.75.
    f = extremumValue + (asymptoteValue - extremumValue) * (3 * u * u - 2 * u * u * u);
  } else {
    f = asymptoteValue;
  }
  return slip < 0 ? -f : f;
}

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
  if (backend && backend->world) backend->world->removeWheel(*this);
}

float WheelCollider::rpm() const {
  return backend ? backend->omega * 60.0f / (2.0f * glm::pi<float>()) : 0.0f;
}

bool WheelCollider::isGrounded() const { return backend && backend->world && backend->grounded; }

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!isGrounded()) {
    hit = WheelHit{};
    return false;
  }
  hit = backend->hit;
  hit.collider = backend->hitCollider.get();
  return true;
}

void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const {
  RigidBody* body = attachedRigidbody();
  glm::vec3 up = body ? body->transform().up() : transform().up();
  // A wheel outside the world is shown at full droop.
  float extension = backend && backend->world ? backend->extension : suspensionDistance;
  position = transform().position() - up * extension;
  float spinDeg = backend ? backend->spinAngleDeg : 0.0f;
  // Applied right to left: spin about the axle, then steering, so the axle turns with the steered
  // wheel.
  rotation = transform().rotation() * glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0)) *
             glm::angleAxis(glm::radians(spinDeg), glm::vec3(1, 0, 0));
}

RigidBody* WheelCollider::attachedRigidbody() const {
  return gameObject().getInParent<RigidBody>();
}

void WheelCollider::onEnable() {
  if (auto* world = engine().system<PhysicsWorld>()) world->impl().addWheel(*this);
}

void WheelCollider::onDisable() {
  if (backend && backend->world) backend->world->removeWheel(*this);
}

}  // namespace dd
