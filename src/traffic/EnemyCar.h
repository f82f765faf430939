#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;
class RigidBody;
class WheelCollider;

// A car that waits until the player comes near and then hunts the player's car for the
// rest of its life: its body turns toward the car, its front wheels get torque that grows
// with the distance and brake hard up close or at its top speed, and they steer away from
// walls that its side sensors (EnemyLOS) report.
class EnemyCar : public Behaviour {
 public:
  static constexpr float kDownforceN = 10000;       // while chasing
  static constexpr float kCloseM = 18;              // within this it brakes
  static constexpr float kBrakeTorque = 450000;     // N*m per front wheel
  static constexpr float kAvoidSteerDeg = 25;       // away from a wall on one side

  bool enemyZone = false;  // woken: chasing
  bool destroyed = false;  // nothing sets it; when set the car does nothing
  float motorTorque = 500; // N*m per metre to the player
  float turnPower = 5;
  float carSpeed = 0;      // m/s
  float maxSpeed = 0;      // m/s; the content sets it
  Ref<GameObject> COM;
  bool enemyLosLeft = false, enemyLosRight = false;  // that sensor last met a wall
  Ref<WheelCollider> wheelFL, wheelFR, wheelRL, wheelRR;
  Ref<GameObject> wheelFLmesh, wheelFRmesh, wheelRLmesh, wheelRRmesh;
  Ref<GameObject> PlayerCar;  // the chased car ("MainCar"); none until woken
  float playerDistance = 0;
  glm::quat rotationVector{1, 0, 0, 0};
  Ref<RigidBody> carrb;

  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;

  // Starts the chase after the car now named "MainCar".
  void wake();

 private:
  void Steering();
  void Drive();
};

}  // namespace dd
