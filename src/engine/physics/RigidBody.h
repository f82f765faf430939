#pragma once
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace dd {

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

// A simulated body; its pose is the transform's. Colliders on its object and children (up
// to the next body) make its shape. Velocities are world axes, angular in radians per second.
class RigidBody : public Component {
 public:
  RigidBody();  // out of line: the back end is only complete there
  ~RigidBody() override;

  float mass = 1.0f;
  float drag = 0.0f;          // linear, per second
  float angularDrag = 0.05f;  // per second
  bool useGravity = true;
  bool isKinematic = false;
  bool neverSleep = false;    // the player's car stays awake
  bool startAsleep = false;   // joins the world at rest until something moving touches it

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(const glm::vec3& w);
  // The velocity in the body's own axes (x right, y up, z forward).
  glm::vec3 localVelocity() const;
  glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;

  // Centre of mass in the body's local axes; set it to override the shapes' own.
  glm::vec3 centerOfMass() const;
  void setCenterOfMass(const glm::vec3& local);
  glm::vec3 worldCenterOfMass() const;

  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // Teleports (resets interpolation); for kinematic bodies, movePosition glides there.
  void setPose(const glm::vec3& position, const glm::quat& rotation);
  void movePosition(const glm::vec3& position);
  void moveRotation(const glm::quat& rotation);
  void wakeUp();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  struct Backend;
  std::unique_ptr<Backend> backend;
};

}  // namespace dd
