#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class CarPhysUpd;
class GameObject;

// The car camera rig: in the chase views it swings after the car's camera target and
// carries the camera at a height that suits the body type; in the interior view it stands
// still; on foot it rides on the walking player.
class CarCameraUpd : public Behaviour {
 public:
  // Camera offsets by body type 0..3: near chase (view 1) and far chase (view 2).
  static constexpr float kNearHeight[4] = {3.07f, 3.3f, 3.7f, 3.95f};
  static constexpr float kNearBack = -8.46f;
  static constexpr float kNearTiltDeg = 5.79f;
  static constexpr float kFarHeight[4] = {3.5f, 4.0f, 4.3f, 4.8f};
  static constexpr float kFarBack = -9.62f;
  static constexpr float kFarTiltDeg = 8.0f;
  static constexpr float kOnFootHeight = 2.5f;
  // Beside the view: when a "mapCollision" obstacle stands between the car and the chase
  // camera, the camera comes in in front of it at once, and eases back out once it is gone.
  static constexpr float kSightFromHeight = 1.2f;  // above the camera target, the car's middle
  static constexpr float kSightRadius = 0.3f;      // the sphere swept toward the camera
  static constexpr float kNearestShare = 0.15f;    // of the offset: never closer than this
  static constexpr float kPullOutRate = 2;         // per second, easing back out

  float Dampening = 6;            // rate at which pitch and yaw follow the car
  Ref<GameObject> cameraTypeBody;  // the child that holds the camera
  Ref<GameObject> cameraInt;       // only tested for presence
  Ref<GameObject> PlayerMover;     // the walking player
  Ref<CarPhysUpd> mainCar;
  float x = 0, y = 0;  // smoothed pitch and yaw, degrees
  float sightShare = 1;  // how much of the chase offset the camera keeps, for the sight line

  void update() override;
  void fixedUpdate() override;

 private:
  void keepCarInSight(const glm::vec3& offset);

 private:
  bool followedWalker_ = false;  // the last step rode on the walking player
};

}  // namespace dd
