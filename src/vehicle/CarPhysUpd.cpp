#include "vehicle/CarPhysUpd.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Wiring.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Effects.h"
#include "state/GameConstants.h"
#include "state/MainGameState.h"
#include "state/PlayerChoices.h"
#include "vehicle/GameKeys.h"

namespace dd {

namespace {

// ---------------------------------------------------------------- handling and looks
// Speeds are the body's, in units/s; angles in degrees; easing rates per second.
constexpr float kHoldBelowSpeed = 2;       // a car this slow with no pedal held is braked still
constexpr float kStandingSpeed = 0.2f;     // slower along the car than this reads as standing
constexpr float kGearSpeedUnit = 10;       // gear limits and carSpeed_A count in tens of shown speed
constexpr float kSteerFromSpeed = 2;       // slower than this the front wheels keep their angle
constexpr float kKeyCounterSteer = 4;      // extra keyboard lock per unit of rear slide
constexpr float kSpringTarget = 0.25f;     // suspension target with the car level
constexpr float kYawRatePerSpringShift = 7;  // rad/s of yaw that shift the target by one: the body leans out
constexpr float kNearCameraSwing = 0.5f;   // near chase: target moves this much per unit of slide
constexpr float kFarCameraSwingDivisor = -7;  // other views: a seventh of it, the other way
constexpr float kThrottlePitchDeg = -0.3f;  // the body squats back under throttle
constexpr float kBrakePitchDeg = 0.3f;     // and dives under the brake
constexpr float kBrakePitchFromSpeed = 10;  // slower than this the brake levels the body instead
constexpr float kPitchInRate = 4, kPitchOutRate = 2;
// Sideways grip (stiffness of the side friction curve) by situation.
constexpr float kLaunchBelowSpeed = 60;    // under throttle below this the rear follows stiffness_cur
constexpr float kLaunchFrontStiffness = 2;
constexpr float kSlowBelowSpeed = 20;      // without throttle below this every wheel holds well
constexpr float kSlowStiffness = 2.3f;
constexpr float kSlideSideSlip = 0.3f;     // a rear slide past this takes grip from that side
constexpr float kSlidingSideStiffness = 0.2f;
constexpr float kCruiseStiffness = 1.6f;
constexpr float kHandbrakeRearSlip = 2;    // rear extremum slip while the handbrake is held
constexpr float kHandbrakeRecoveryS = 1;   // it falls back by one over this long after release
// Steering wheel in the cabin (its tilt, kSteerWheelTiltDeg, is in the header).
constexpr float kSteerWheelLockDeg = 120;  // at full steerside, as the steering pad turns
constexpr float kKeyWheelSlope = 3, kKeyWheelOffset = 460;  // keys: (3 x speed - 460) / 3 degrees
// Wheel meshes, arches, flames, smoke.
constexpr float kDegPerSecondPerRpm = 6;   // 360 degrees a turn, 60 seconds a minute
constexpr float kSteerPerArchDeg = 1.5f;  // the front arch covers follow two thirds of the steer
constexpr float kArchSlideDeg = 12;        // and turn this far per unit of rear slide
constexpr float kBackfireDriftScore = 5;   // a drift this hard keeps the flames going
constexpr float kSmokeDriftScore = 2.5f;   // smoke and skid marks from this drift score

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
  reportMissing(*this, "CarPhysUpd",
                {{"GameCar", bool(GameCar)}, {"COM", bool(COM)}, {"wheelColliderFL", bool(wheelColliderFL)},
                 {"wheelColliderFR", bool(wheelColliderFR)}, {"wheelColliderRL", bool(wheelColliderRL)},
                 {"wheelColliderRR", bool(wheelColliderRR)}});
  wheels_ = {wheelColliderFL, wheelColliderFR, wheelColliderRL, wheelColliderRR};
  wheelMeshes_ = {wheelMeshFL, wheelMeshFR, wheelMeshRL, wheelMeshRR};
  if (wheelColliderFL) springLeft = wheelColliderFL->suspensionSpring;
  if (wheelColliderFR) springRight = wheelColliderFR->suspensionSpring;
  mainGame(engine()).carTarget = Target;
  for (size_t i = 0; i < kWheels; ++i)
    if (wheels_[i]) *sideFriction_[i] = wheels_[i]->sidewaysFriction;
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
  if (carSpeed < kHoldBelowSpeed && carStopF && carStopR) {
    if (wheelColliderRL) wheelColliderRL->brakeTorque = kHoldTorque;
    if (wheelColliderRR) wheelColliderRR->brakeTorque = kHoldTorque;
  }
  brakeAndReverse(g, brakeHeld(e, g), dt);

  const float z = localVel.z;
  if (z > -kStandingSpeed && z < kStandingSpeed) g.reverse = 0;
  if (z > kStandingSpeed) g.reverse = 1;
  if (z < -kStandingSpeed) g.reverse = 2;

  carSpeed_A = static_cast<int>(std::floor(carSpeed * kShownSpeedPerUnit / kGearSpeedUnit));
  chooseGear(g);

  if (CarBody) CarBody->transform().setLocalEulerAngles({rotTarget_x, 0, 0});
  if (Target) {
    float x = g.CameraType == 1 ? moveTarget_x * kNearCameraSwing : moveTarget_x / kFarCameraSwingDivisor;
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
  const float offset = carSideDrag.y / kYawRatePerSpringShift;
  JointSpring left = springLeft;
  JointSpring right = springRight;
  left.targetPosition = kSpringTarget + offset;
  right.targetPosition = kSpringTarget - offset;
  for (size_t i = 0; i < kWheels; ++i)
    if (wheels_[i]) wheels_[i]->suspensionSpring = isLeft(i) ? left : right;
}

float CarPhysUpd::softSteerShare(float speedKmh) {
  const float over = (speedKmh - kSoftSteerFullKmh) / (kSoftSteerHalfKmh - kSoftSteerFullKmh);
  return 1.0f - 0.5f * glm::clamp(over, 0.0f, 1.0f);
}

void CarPhysUpd::steer(MainGameState& g, float axis) {
  // The player's choice: the wheels turn less as the car goes faster.
  const float shownKmh = carSpeed * kShownSpeedPerUnit / kShownPerKmh;
  const float share = engine().shared<PlayerChoices>().softerSteeringAtSpeed ? softSteerShare(shownKmh) : 1.0f;
  auto setFront = [this, share](float angle) {
    if (wheelColliderFL) wheelColliderFL->steerAngle = angle * share;
    if (wheelColliderFR) wheelColliderFR->steerAngle = angle * share;
  };
  if (carSpeed > kSteerFromSpeed) {
    if (g.steerside != 0)
      setFront(maxSteerAngle * g.steerside);
    else if (axis != 0)
      setFront((maxSteerAngle + kKeyCounterSteer * driftAngle) * axis);
  }
  if (SteerWheel) {
    if (g.steerside != 0)
      SteerWheel->transform().setLocalEulerAngles({kSteerWheelTiltDeg, 0, -kSteerWheelLockDeg * g.steerside});
    else if (axis != 0)
      SteerWheel->transform().setLocalEulerAngles(
          {kSteerWheelTiltDeg, 0, (kKeyWheelSlope * carSpeed - kKeyWheelOffset) * axis / kKeyWheelSlope});
  }
  maxSteerAngle = turn_angle_cur.evaluate(carSpeed);
}

void CarPhysUpd::throttle(MainGameState& g, bool on, float dt) {
  if (on) {
    accelIn = true;
    carStopF = false;
    if (!hbrake && rearRightGrounded() && g.numScene == NumScene::World && carrb)
      carrb->addForce(transform().forward() * maxTorque);
    rotTarget_x = easeToward(rotTarget_x, kThrottlePitchDeg, kPitchInRate, dt);
    return;
  }
  accelIn = false;
  carStopF = true;
  for (WheelCollider* w : {wheelColliderRL.get(), wheelColliderRR.get()}) {
    if (!w) continue;
    w->steerAngle = 0;
    w->motorTorque = kIdleMotorTorque;
  }
  rotTarget_x = easeToward(rotTarget_x, 0, kPitchOutRate, dt);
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
    SideFriction_RL.extremumSlip = kHandbrakeRearSlip;
    SideFriction_RR.extremumSlip = kHandbrakeRearSlip;
    hbrake = true;
    return;
  }
  if (rl) rl->brakeTorque = 0;
  if (rr) rr->brakeTorque = 0;
  if (carSpeed < kLaunchBelowSpeed && accelIn) {
    SideFriction_FL.stiffness = SideFriction_FR.stiffness = kLaunchFrontStiffness;
    SideFriction_RL.stiffness = SideFriction_RR.stiffness = stiffness_cur.evaluate(carSpeed);
  } else if (carSpeed < kSlowBelowSpeed) {
    for (WheelFrictionCurve* side : sideFriction_) side->stiffness = kSlowStiffness;
  } else {
    // The wheels on the side the car slides toward lose grip.
    const float left = driftSide < -kSlideSideSlip ? kSlidingSideStiffness : kCruiseStiffness;
    const float right = driftSide > kSlideSideSlip ? kSlidingSideStiffness : kCruiseStiffness;
    SideFriction_FL.stiffness = SideFriction_RL.stiffness = left;
    SideFriction_FR.stiffness = SideFriction_RR.stiffness = right;
  }
  const float recovered = kHandbrakeRearSlip - glm::clamp(t, 0.0f, kHandbrakeRecoveryS);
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
  if (carSpeed > kBrakePitchFromSpeed)
    rotTarget_x = easeToward(rotTarget_x, kBrakePitchDeg, kPitchInRate, dt);
  else
    rotTarget_x = easeToward(rotTarget_x, 0, kPitchOutRate, dt);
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
  for (size_t i = 0; i < kWheels; ++i)
    if (wheels_[i]) wheels_[i]->sidewaysFriction = *sideFriction_[i];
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
  for (size_t i = 0; i < kWheels; ++i) {
    WheelCollider* collider = wheels_[i].get();
    GameObject* mesh = wheelMeshes_[i].get();
    if (!collider || !mesh) continue;
    glm::vec3 position;
    glm::quat rotation;
    collider->getWorldPose(position, rotation);
    mesh->transform().setPosition(position);
    mesh->transform().rotate({collider->rpm() * kDegPerSecondPerRpm * dt, 0, 0});
  }
  const float steerDeg = wheelColliderFL ? wheelColliderFL->steerAngle : 0.0f;
  const glm::vec3 cover{0, steerDeg / kSteerPerArchDeg + driftSide * kArchSlideDeg, 0};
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
  if (driftScore > kBackfireDriftScore && fireballL && fireballL->time() > kDriftBackfireAfterS) {
    restartFlame(fireballL.get());
    restartFlame(fireballR.get());
  }
}

void CarPhysUpd::smokeAndSkids() {
  // Both sides follow the rear right wheel, as the slide is measured there.
  const bool on = driftScore > kSmokeDriftScore && rearRightGrounded();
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
  g.gearRatio = limit > 0 ? (kShownSpeedPerUnit * carSpeed * 100) / (limit * kGearSpeedUnit) : 0;
  g.gearNum = gearNum;
  g.accelIn = accelIn;
  g.driftScore = driftScore;
}

}  // namespace dd
