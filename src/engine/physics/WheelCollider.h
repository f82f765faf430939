#pragma once
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace dd {

class Collider;
class RigidBody;

// Slip to force: rises to the extremum, eases to the asymptote, flat after.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;
  float evaluate(float slip) const;  // sign of slip carried over, stiffness not applied
};

struct JointSpring {
  float spring = 35000.0f;      // N/m
  float damper = 4500.0f;       // N*s/m
  float targetPosition = 0.5f;  // 0 full extension .. 1 full compression
};

struct WheelHit {
  glm::vec3 point{0};
  glm::vec3 normal{0, 1, 0};
  glm::vec3 forwardDir{0, 0, 1};
  glm::vec3 sidewaysDir{1, 0, 0};
  float force = 0;         // strut force, N
  float forwardSlip = 0;   // (w r - v_long) / D, about -1 locked
  float sidewaysSlip = 0;  // atan(v_lat / (|v_long| + 1)), radians
  Collider* collider = nullptr;
};

// A ray suspension wheel on the nearest RigidBody above it. Its object's position is the
// wheel centre at full compression; it travels down the body's down axis by at most
// suspensionDistance.
class WheelCollider : public Component {
 public:
  WheelCollider();  // out of line: the back end is only complete there
  ~WheelCollider() override;

  float radius = 0.33f;
  float mass = 20.0f;
  float suspensionDistance = 0.3f;
  float wheelDampingRate = 0.25f;
  float forceAppPointDistance = 0.2f;  // above the wheel base, where forces act
  float sprungMass = -1;               // per wheel; < 0: shared out from the body's mass
  // A force against the tyre's roll, as a fraction of the force pressing it on the ground: it
  // slows a coasting car to a stop whichever way it rolls, and never pushes it back.
  float rollingResistance = 0;
  JointSpring suspensionSpring;
  WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

  float motorTorque = 0;  // N*m
  float brakeTorque = 0;  // N*m
  float steerAngle = 0;   // degrees, positive steers right

  float rpm() const;
  bool isGrounded() const;
  bool getGroundHit(WheelHit& hit) const;
  void getWorldPose(glm::vec3& position, glm::quat& rotation) const;
  RigidBody* attachedRigidbody() const;

  void onEnable() override;
  void onDisable() override;

  struct Backend;
  std::unique_ptr<Backend> backend;
};

}  // namespace dd
