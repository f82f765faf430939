#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"

namespace dd {

class GameObject;
struct MainGameState;
class ParticleSystem;
class RigidBody;
class TrailRenderer;

// Makes the player's car drive. Throttle and brake push the body along its forward axis;
// the wheels carry, steer and grip, and the rear grip is reshaped every step from speed,
// throttle and the direction of the slide, which is what lets the car drift. Each frame it
// measures the slide, animates wheels, lights, flames, smoke and skid marks, and publishes
// the telemetry into the shared state.
class CarPhysUpd : public Behaviour {
 public:
  // Brake torques and forces the car code fixes (not content).
  static constexpr float kHandbrakeTorque = 23000;  // N*m on each rear wheel
  static constexpr float kHoldTorque = 10000;       // N*m holding a stopped car
  static constexpr float kBrakeForce = 70000;       // N along the car's axis, brake and reverse
  static constexpr float kMaxReverseSpeed = 16;     // units/s backward the brake drives to
  static constexpr float kIdleMotorTorque = 0.1f;   // keeps the wheels rolling freely
  static constexpr float kDriftYawStepDeg = 0.7f;   // yaw per step above which the car drifts
  // A hard drift restarts the flames once their playback has run this long, so a flame
  // effect must play for longer than this or it never repeats.
  static constexpr float kDriftBackfireAfterS = 0.2f;
  static constexpr float kSteerWheelTiltDeg = 15;  // the cabin's wheel leans back this far
  // The softer steering the player may choose: full lock up to the first speed shown, half
  // from the second on, in between along a line.
  static constexpr float kSoftSteerFullKmh = 40, kSoftSteerHalfKmh = 160;
  static float softSteerShare(float speedKmh);

  // --- set by the car content
  Ref<GameObject> GameCar;  // its world yaw is measured for drift detection
  Ref<GameObject> CarBody;  // the visible body, pitched under throttle and braking
  Ref<GameObject> COM;      // centre-of-mass marker
  Ref<GameObject> Target;   // camera target, moved sideways while sliding
  int typeBody = 0;         // 0 low coupe, 1 saloon, 2 estate/SUV, 3 van/pick-up
  float maxTorque = 0;      // push force, N
  float maxSteerAngle = 0;  // degrees; recomputed each step from turn_angle_cur
  int gearNum = 1;
  std::vector<float> gearRatio = std::vector<float>(6, 0.0f);  // upper limits, tens of units
  Curve turn_angle_cur;  // steering lock (deg) against speed (units/s)
  Curve stiffness_cur;   // rear side stiffness against speed while accelerating below 60
  int exhaustCount = 2;
  Ref<WheelCollider> wheelColliderFL, wheelColliderFR, wheelColliderRL, wheelColliderRR;
  Ref<GameObject> wheelMeshFL, wheelMeshFR, wheelMeshRL, wheelMeshRR;
  Ref<GameObject> wheelMaskFL, wheelMaskFR;
  Ref<GameObject> CarExt, CarInt;
  Ref<GameObject> StopLights, RevLights;
  Ref<GameObject> SteerWheel;
  Ref<GameObject> DriverMesh, SoundGr;
  Ref<TrailRenderer> skidplaneRL, skidplaneRR;
  Ref<GameObject> smokeRL, smokeRR;
  Ref<GameObject> fireballR_mesh;
  Ref<ParticleSystem> fireballL, fireballR;

  // --- working state
  float carSpeed = 0;          // body speed, units/s
  int carSpeed_A = 0;          // tens of speed units
  glm::vec3 localVel{0};       // velocity in the car's axes
  glm::vec3 carSideDrag{0};    // angular velocity, rad/s
  float diffAbs = 0;           // |yaw change| of the last step, degrees
  float prev = 0;              // yaw at the last step, degrees
  float driftAngle = 0;        // |sideways slip| of the rear right wheel
  float driftSide = 0;         // its signed sideways slip
  float driftScore = 0;
  bool accelIn = false;
  bool hbrake = false;
  bool carStopF = false;       // no throttle in the last step
  bool carStopR = false;       // no brake in the last step
  float t = 0;                 // seconds since the handbrake was last held
  float rotTarget_x = 0;       // body pitch, degrees
  float moveTarget_x = 0;
  float gear_prev = 0, gear_new = 0;
  WheelFrictionCurve SideFriction_FL, SideFriction_FR, SideFriction_RL, SideFriction_RR;
  JointSpring springLeft, springRight;
  Ref<ParticleSystem> smokeEmissionL, smokeEmissionR;
  Ref<RigidBody> carrb;

  void start() override;
  void fixedUpdate() override;
  void update() override;

 private:
  void readMotion();
  void measureYawChange();
  void rollSprings();
  void steer(MainGameState& g, float axis);
  void throttle(MainGameState& g, bool on, float dt);
  void handbrakeAndGrip(bool on);
  void brakeAndReverse(MainGameState& g, bool on, float dt);
  void chooseGear(MainGameState& g);
  void applyFriction();

  void placeWheels(float dt);
  void lights(MainGameState& g);
  void backfire(MainGameState& g);
  void smokeAndSkids();
  void publish(MainGameState& g);
  bool rearRightGrounded() const;
  static bool isLeft(size_t wheel) { return wheel % 2 == 0; }

  // The four wheels in the order FL, FR, RL, RR, gathered at start from the fields above.
  static constexpr size_t kWheels = 4;
  std::array<Ref<WheelCollider>, kWheels> wheels_;
  std::array<Ref<GameObject>, kWheels> wheelMeshes_;
  const std::array<WheelFrictionCurve*, kWheels> sideFriction_{
      &SideFriction_FL, &SideFriction_FR, &SideFriction_RL, &SideFriction_RR};
};

}  // namespace dd
