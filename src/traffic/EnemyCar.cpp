/*
 * Chases the player's car once woken by a trigger contact or a direct call. Each update measures
 * the speed, then turns the car towards its target and sets torque or brake on the front wheels,
 * unless the car is destroyed, the game is paused or the chase has not begun. The body found in
 * start() and the target held in PlayerCar are shared by these steps, and the code copes with
 * either being absent.
 */
#include "traffic/EnemyCar.h"

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "state/MainGameState.h"

namespace dd {

namespace {

void spin(GameObject* wheel, float degrees) {
  if (!wheel) return;
  Transform& t = wheel->transform();
  // Multiplying on the right turns the wheel about its own axis, whatever rotation it already has.
  t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), kRight));
}

void drive(WheelCollider* w, float motor, float brake) {
  if (!w) return;
  w->motorTorque = motor;
  w->brakeTorque = brake;
}

}  // namespace

void EnemyCar::start() {
  carrb = gameObject().get<RigidBody>();
  // The marker's local position ignores the car's scale, so it is multiplied in: 0.5 on a car
  // scaled by 2 gives 1.
  if (RigidBody* body = carrb.get(); body && COM)
    body->setCenterOfMass(COM->transform().localPosition() * transform().localScale());
}

void EnemyCar::wake() {
  PlayerCar = engine().find("MainCar");
  enemyZone = true;
}

void EnemyCar::onTriggerEnter(Collider& other) {
  if (other.gameObject().tag() == "playerCar") wake();
}

void EnemyCar::update() {
  RigidBody* body = carrb.get();
  // Measured before the early return, so carSpeed stays current while the car is idle or paused.
  carSpeed = body ? glm::length(body->velocity()) : 0;
  if (destroyed || mainGame(engine()).pauseOn != 0 || !enemyZone) return;
  Steering();
  Drive();
}

void EnemyCar::Steering() {
  GameObject* target = PlayerCar.get();
  if (target) {
    glm::vec3 to = target->transform().position() - transform().position();
    // Dropping the height difference keeps the car from pitching towards a target above or below
    // it.
    to.y = 0;
    // Right on top of the player there is no way to point: the heading stays.
    if (glm::dot(to, to) > 1e-8f) rotationVector = glm::quatLookAtLH(glm::normalize(to), kUp);
  }
  if (RigidBody* body = carrb.get(); body && engine().time().timeScale() > 0)
    body->addForce(transform().up() * -kDownforceN);
  // The share of the remaining turn made this frame: 0.02 s with a turnPower of 5 gives a tenth.
  // The clamp stops a long frame from turning past the target heading.
  const float t = glm::clamp(engine().time().deltaTime() * turnPower, 0.0f, 1.0f);
  transform().setRotation(glm::slerp(transform().rotation(), rotationVector, t));
  float steer = 0;
  if (enemyLosLeft) steer = -kAvoidSteerDeg;
  // Tested last, so the right flag wins when both are set.
  if (enemyLosRight) steer = kAvoidSteerDeg;
  for (WheelCollider* w : {wheelFL.get(), wheelFR.get()})
    if (w) w->steerAngle = steer;
}

void EnemyCar::Drive() {
  // The chased car hidden or gone (the player took a mission car, or came back from one):
  // the hunt goes on after the car driven now.
  if (!PlayerCar || !PlayerCar->activeInHierarchy())
    if (GameObject* driven = engine().find("MainCar")) PlayerCar = driven;
  GameObject* target = PlayerCar.get();
  // Without a target the distance is 0, which sends the car to the braking branch below as long as
  // kCloseM is not negative.
  playerDistance = target ? glm::distance(transform().position(), target->transform().position()) : 0;
  const WheelCollider* fl = wheelFL.get();
  const WheelCollider* fr = wheelFR.get();
  const bool lopsided = fr && fl && fr->isGrounded() && !fl->isGrounded();
  const bool mayDrive = !lopsided && carSpeed < maxSpeed;
  if (mayDrive && playerDistance > kCloseM) {
    // Torque grows with distance: a motorTorque of 10 at 30 units gives 300. The zero brake
    // matters, because it releases what the other branch set on an earlier update.
    drive(wheelFR.get(), playerDistance * motorTorque, 0);
    drive(wheelFL.get(), playerDistance * motorTorque, 0);
  } else {
    drive(wheelFR.get(), 0, kBrakeTorque);
    drive(wheelFL.get(), 0, kBrakeTorque);
  }
  // The speed serves directly as degrees per update, so 20 turns a wheel by 20; the left and right
  // meshes take opposite signs.
  spin(wheelFLmesh.get(), -carSpeed);
  spin(wheelRLmesh.get(), -carSpeed);
  spin(wheelFRmesh.get(), carSpeed);
  spin(wheelRRmesh.get(), carSpeed);
}

}  // namespace dd
