#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;
class RigidBody;
class TrafficAudio;

// The driver of a traffic car, on the root of its template (with the rigid body). It turns
// its body toward the next node of its route and pushes it along up to the speed of the
// last node passed, while its front sensor (TrafficLOS on trafFrontColl) is clear. A touch
// with another traffic car leaves it `destroyed`: pressed down, but never driving again.
class TrafficCar : public Behaviour {
 public:
  static constexpr float kDownforceN = 50000;  // keeps the light body on the road
  static constexpr float kPushPerTorque = 2;   // the push is this times motorTorque
  static constexpr float kHornAfterS = 2;      // held behind the player this long: a horn

  Ref<GameObject> pathWay;    // the route object
  Ref<GameObject> nextNode;   // the node it steers to
  int nodeNum = 0;            // nextNode's index in the route (0 until a node is met)
  int nodeCount = 0;          // nodes on the route, read on creation
  Ref<GameObject> SponedNode; // the node that spawned it
  int nodeType = 1;           // typeNode of the last node passed
  Ref<GameObject> trafFrontColl;  // carries the front sensor
  bool destroyed = false;
  float motorTorque = 69000;
  float turnPower = 5;
  float carSpeed = 0;         // m/s
  float maxSpeed = 0;         // m/s, by nodeType
  // Speed limits after a fast node and after any other (m/s); the content's tuning table
  // sets the city's pace.
  float fastSpeed = 80;
  float slowSpeed = 20;
  Ref<GameObject> wheelFL, wheelFR, wheelRL, wheelRR;
  glm::quat rotationVector{1, 0, 0, 0};
  Ref<RigidBody> carrb;
  // Lit while the car gets no push.
  Ref<GameObject> brakeLamps;
  Ref<TrafficAudio> sounds;

  void start() override;
  void update() override;
  void onCollisionEnter(const Collision& collision) override;

  // Whether the push was on in the last frame (false while blocked or at its limit).
  bool pushing() const { return pushing_; }

 private:
  void Steering();
  void Drive();
  void aimAtNextNode();
  void showBrakeLamps(bool on);
  void hornWhenHeldByPlayer(bool heldByPlayer);
  bool pushing_ = false;
  float heldByPlayerS_ = 0;
  bool honked_ = false;
};

}  // namespace dd
