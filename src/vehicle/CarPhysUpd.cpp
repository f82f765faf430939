#include "vehicle/CarPhysUpd.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Effects.h"
#include "state/GameConstants.h"
#include "state/MainGameState.h"
#include "vehicle/GameKeys.h"

namespace dd {

namespace {

bool throttleHeld(Engine& e, const MainGameState& g) { return keys::held(e.input(), keys::kForward) || g.accel; }
bool brakeHeld(Engine& e, const MainGameState& g) { return keys::held(e.input(), keys::kBack) || g.brake; }
bool handbrakeHeld(Engine& e, const MainGameState& g) {
  return keys::held(e.input(), keys::kHandbrake) || g.handbrake;
}

void setActive(const Ref<GameObject>& o, bool active) {
  if (o) o->setActive(active);
}

void setEmitting(ParticleSystem* ps, bool on) {
  if (!ps) return;
  if (on && !ps->isPlaying()) ps->play();
  if (!on && ps->isPlaying()) ps->stop();
}

void setTrail(TrailRenderer* trail, bool on) {
  if (trail) trail->emitting = on;
}

void restartFlame(ParticleSystem* ps) {
  if (ps) ps->restart();
}

}  // namespace

// ---------------------------------------------------------------- creation

void CarPhysUpd::start() {
  carrb = gameObject().get<RigidBody>();
  if (carrb && COM)
    carrb->setCenterOfMass(COM->transform().localPosition() * transform().localScale());
  if (wheelColliderFL) springLeft = wheelColliderFL->suspensionSpring;
  if (wheelColliderFR) springRight = wheelColliderFR->suspensionSpring;
  mainGame(engine()).carTarget = Target;
  if (wheelColliderFL) SideFriction_FL = wheelColliderFL->sidewaysFriction;
  if (wheelColliderFR) SideFriction_FR = wheelColliderFR->sidewaysFriction;
  if (wheelColliderRL) SideFriction_RL = wheelColliderRL->sidewaysFriction;
  if (wheelColliderRR) SideFriction_RR = wheelColliderRR->sidewaysFriction;
  if (smokeRL) smokeEmissionL = smokeRL->get<ParticleSystem>();
  if (smokeRR) smokeEmissionR = smokeRR->get<ParticleSystem>();
  if (exhaustCount == 1) setActive(fireballR_mesh, false);
  if (GameCar) prev = GameCar->transform().eulerAngles().y;
}

// ---------------------------------------------------------------- physics step

void CarPhysUpd::fixedUpdate() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  const float dt = e.time().deltaTime();

  const bool driving = g.numScene == NumScene::World && !g.CameraPlayer;
  setActive(DriverMesh, driving);
  setActive(SoundGr, driving);
  if (wheelColliderFL) wheelColliderFL->motorTorque = kIdleMotorTorque;
  if (wheelColliderFR) wheelColliderFR->motorTorque = kIdleMotorTorque;

  readMotion();
  measureYawChange();
  rollSprings();
  if (g.numScene == NumScene::World) steer(g, e.input().axis("Horizontal"));
  throttle(g, throttleHeld(e, g), dt);
  t += dt;
  handbrakeAndGrip(handbrakeHeld(e, g));
  if (carSpeed < 2 && carStopF && carStopR) {
    if (wheelColliderRL) wheelColliderRL->brakeTorque = kHoldTorque;
    if (wheelColliderRR) wheelColliderRR->brakeTorque = kHoldTorque;
  }
  brakeAndReverse(g, brakeHeld(e, g), dt);

  const float z = localVel.z;
  if (z > -0.2f && z < 0.2f) g.reverse = 0;
  if (z > 0.2f) g.reverse = 1;
  if (z < -0.2f) g.reverse = 2;

  carSpeed_A = static_cast<int>(std::floor(carSpeed * kShownSpeedPerUnit / 10.0f));
  chooseGear(g);

  if (CarBody) CarBody->transform().setLocalEulerAngles({rotTarget_x, 0, 0});
  if (Target) {
    float x = g.CameraType == 1 ? moveTarget_x * 0.5f : moveTarget_x / -7.0f;
    Target->transform().setLocalPosition({x, 0, 0});
  }
  applyFriction();
}

void CarPhysUpd::readMotion() {
  if (!carrb) return;
  carSpeed = glm::length(carrb->velocity());
  carSideDrag = carrb->angularVelocity();
  localVel = carrb->localVelocity();
}

void CarPhysUpd::measureYawChange() {
  if (!GameCar) return;
  float yaw = GameCar->transform().eulerAngles().y;
  float change = wrapAngle360(prev - yaw);
  if (change > 180) change -= 360;
  diffAbs = std::abs(change);
  prev = yaw;
}

void CarPhysUpd::rollSprings() {
  const float offset = carSideDrag.y / 7.0f;
  JointSpring left = springLeft;
  JointSpring right = springRight;
  left.targetPosition = 0.25f + offset;
  right.targetPosition = 0.25f - offset;
  if (wheelColliderFL) wheelColliderFL->suspensionSpring = left;
  if (wheelColliderRL) wheelColliderRL->suspensionSpring = left;
  if (wheelColliderFR) wheelColliderFR->suspensionSpring = right;
  if (wheelColliderRR) wheelColliderRR->suspensionSpring = right;
}

void CarPhysUpd::steer(MainGameState& g, float axis) {
  auto setFront = [this](float angle) {
    if (wheelColliderFL) wheelColliderFL->steerAngle = angle;
    if (wheelColliderFR) wheelColliderFR->steerAngle = angle;
  };
  if (carSpeed > 2) {
    if (g.steerside != 0)
      setFront(maxSteerAngle * g.steerside);
    else if (axis != 0)
      setFront((maxSteerAngle + 4 * driftAngle) * axis);
  }
  if (SteerWheel) {
    if (g.steerside != 0)
      SteerWheel->transform().setLocalEulerAngles({15, 0, -120 * g.steerside});
    else if (axis != 0)
      SteerWheel->transform().setLocalEulerAngles({15, 0, (3 * carSpeed - 460) * axis / 3});
  }
  maxSteerAngle = turn_angle_cur.evaluate(carSpeed);
}

void CarPhysUpd::throttle(MainGameState& g, bool on, float dt) {
  if (on) {
    accelIn = true;
    carStopF = false;
    if (!hbrake && rearRightGrounded() && g.numScene == NumScene::World && carrb)
      carrb->addForce(transform().forward() * maxTorque);
    rotTarget_x = easeToward(rotTarget_x, -0.3f, 4, dt);
    return;
  }
  accelIn = false;
  carStopF = true;
  for (WheelCollider* w : {wheelColliderRL.get(), wheelColliderRR.get()}) {
    if (!w) continue;
    w->steerAngle = 0;
    w->motorTorque = kIdleMotorTorque;
  }
  rotTarget_x = easeToward(rotTarget_x, 0, 2, dt);
}

void CarPhysUpd::handbrakeAndGrip(bool on) {
  WheelCollider* rl = wheelColliderRL.get();
  WheelCollider* rr = wheelColliderRR.get();
  if (on) {
    for (WheelCollider* w : {rl, rr}) {
      if (!w) continue;
      w->brakeTorque = kHandbrakeTorque;
      w->motorTorque = kIdleMotorTorque;
    }
    t = 0;
    SideFriction_RL.extremumSlip = 2;
    SideFriction_RR.extremumSlip = 2;
    hbrake = true;
    return;
  }
  if (rl) rl->brakeTorque = 0;
  if (rr) rr->brakeTorque = 0;
  if (carSpeed < 60 && accelIn) {
    SideFriction_FL.stiffness = SideFriction_FR.stiffness = 2;
    SideFriction_RL.stiffness = SideFriction_RR.stiffness = stiffness_cur.evaluate(carSpeed);
  } else if (carSpeed < 20) {
    SideFriction_FL.stiffness = SideFriction_FR.stiffness = 2.3f;
    SideFriction_RL.stiffness = SideFriction_RR.stiffness = 2.3f;
  } else {
    // The wheels on the side the car slides toward lose grip.
    const float left = driftSide < -0.3f ? 0.2f : 1.6f;
    const float right = driftSide > 0.3f ? 0.2f : 1.6f;
    SideFriction_FL.stiffness = SideFriction_RL.stiffness = left;
    SideFriction_FR.stiffness = SideFriction_RR.stiffness = right;
  }
  const float recovered = 2 - glm::clamp(t, 0.0f, 1.0f);
  SideFriction_RL.extremumSlip = recovered;
  SideFriction_RR.extremumSlip = recovered;
  hbrake = false;
}

void CarPhysUpd::brakeAndReverse(MainGameState& g, bool on, float dt) {
  if (!on) {
    carStopR = true;
    return;
  }
  carStopR = false;
  if (!rearRightGrounded()) return;
  if (localVel.z > -kMaxReverseSpeed && !hbrake && g.numScene == NumScene::World && carrb)
    carrb->addForce(transform().forward() * -kBrakeForce);
  if (carSpeed > 10)
    rotTarget_x = easeToward(rotTarget_x, 0.3f, 4, dt);
  else
    rotTarget_x = easeToward(rotTarget_x, 0, 2, dt);
}

void CarPhysUpd::chooseGear(MainGameState& g) {
  if (diffAbs > kDriftYawStepDeg) {
    g.drift = true;
    return;
  }
  g.drift = false;
  const int a = carSpeed_A;
  auto limit = [this](size_t i) { return i < gearRatio.size() ? gearRatio[i] : 1e9f; };
  if (a > 0 && a < limit(0)) gearNum = 1;
  if (a > limit(0) && a < limit(1)) gearNum = 2;
  if (a > limit(1) && a < limit(2)) gearNum = 3;
  if (a > limit(2) && a < limit(3)) gearNum = 4;
  if (a > limit(3)) gearNum = 5;
}

void CarPhysUpd::applyFriction() {
  if (wheelColliderFL) wheelColliderFL->sidewaysFriction = SideFriction_FL;
  if (wheelColliderFR) wheelColliderFR->sidewaysFriction = SideFriction_FR;
  if (wheelColliderRL) wheelColliderRL->sidewaysFriction = SideFriction_RL;
  if (wheelColliderRR) wheelColliderRR->sidewaysFriction = SideFriction_RR;
}

bool CarPhysUpd::rearRightGrounded() const {
  return wheelColliderRR && wheelColliderRR->isGrounded();
}

// ---------------------------------------------------------------- frame

void CarPhysUpd::update() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  const float dt = e.time().deltaTime();

  WheelHit hit;
  const bool grounded = wheelColliderRR && wheelColliderRR->getGroundHit(hit);
  const float slip = grounded ? hit.sidewaysSlip : 0.0f;
  driftAngle = std::abs(slip);
  driftSide = slip;
  driftScore = std::abs(10 * slip);

  moveTarget_x = easeToward(moveTarget_x, -driftSide, 2, dt);
  placeWheels(dt);
  lights(g);
  backfire(g);
  smokeAndSkids();
  if (g.pauseOn == 0) publish(g);
}

void CarPhysUpd::placeWheels(float dt) {
  const std::pair<WheelCollider*, GameObject*> wheels[] = {
      {wheelColliderFL.get(), wheelMeshFL.get()},
      {wheelColliderFR.get(), wheelMeshFR.get()},
      {wheelColliderRL.get(), wheelMeshRL.get()},
      {wheelColliderRR.get(), wheelMeshRR.get()}};
  for (auto [collider, mesh] : wheels) {
    if (!collider || !mesh) continue;
    glm::vec3 position;
    glm::quat rotation;
    collider->getWorldPose(position, rotation);
    mesh->transform().setPosition(position);
    mesh->transform().rotate({collider->rpm() * 6 * dt, 0, 0});
  }
  const float steerDeg = wheelColliderFL ? wheelColliderFL->steerAngle : 0.0f;
  const glm::vec3 cover{0, steerDeg / 1.5f + driftSide * 12, 0};
  if (wheelMaskFL) wheelMaskFL->transform().setLocalEulerAngles(cover);
  if (wheelMaskFR) wheelMaskFR->transform().setLocalEulerAngles(cover);
}

void CarPhysUpd::lights(MainGameState& g) {
  const bool braking = brakeHeld(engine(), g);
  const bool backing = braking && g.reverse == 2;
  setActive(StopLights, braking && !backing);
  setActive(RevLights, backing);
}

void CarPhysUpd::backfire(MainGameState& g) {
  gear_new = static_cast<float>(gearNum);
  if (gear_prev < gear_new) {
    if (g.numScene == NumScene::World) {
      restartFlame(fireballL.get());
      restartFlame(fireballR.get());
    }
    gear_prev = gear_new;
  } else if (gear_prev > gear_new) {
    gear_prev = gear_new;
  }
  if (driftScore > 5 && fireballL && fireballL->time() > kDriftBackfireAfterS) {
    restartFlame(fireballL.get());
    restartFlame(fireballR.get());
  }
}

void CarPhysUpd::smokeAndSkids() {
  // Both sides follow the rear right wheel, as the slide is measured there.
  const bool on = driftScore > 2.5f && rearRightGrounded();
  setEmitting(smokeEmissionL.get(), on);
  setEmitting(smokeEmissionR.get(), on);
  setTrail(skidplaneRL.get(), on);
  setTrail(skidplaneRR.get(), on);
}

void CarPhysUpd::publish(MainGameState& g) {
  g.carSpeed = kShownSpeedPerUnit * carSpeed;
  // The rev reading has no divisor before a first gear exists; it reads 0 then.
  const int slot = gearNum - 1;
  const float limit = slot >= 0 && slot < static_cast<int>(gearRatio.size()) ? gearRatio[slot] : 0;
  g.gearRatio = limit > 0 ? (kShownSpeedPerUnit * carSpeed * 100) / (limit * 10) : 0;
  g.gearNum = gearNum;
  g.accelIn = accelIn;
  g.driftScore = driftScore;
}

}  // namespace dd
