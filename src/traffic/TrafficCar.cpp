#include "traffic/TrafficCar.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "state/MainGameState.h"
#include "traffic/Path.h"
#include "traffic/TrafficAudio.h"
#include "traffic/TrafficLOS.h"

namespace dd {

namespace {

// Turns a wheel about its own x axis; a car moving at v m/s turns it v degrees a frame.
void spin(GameObject* wheel, float degrees) {
  if (!wheel) return;
  Transform& t = wheel->transform();
  t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), kRight));
}

}  // namespace

void TrafficCar::start() {
  carrb = gameObject().get<RigidBody>();
  const Path* path = pathWay ? pathWay->get<Path>() : nullptr;
  nodeCount = path ? path->count() : 0;
  aimAtNextNode();
  transform().setRotation(rotationVector);
}

// The heading toward the next node in the ground plane. Standing on the node itself there
// is no way to point: the heading stays as it was.
void TrafficCar::aimAtNextNode() {
  GameObject* next = nextNode.get();
  if (!next) return;
  glm::vec3 to = next->transform().position() - transform().position();
  to.y = 0;
  if (glm::dot(to, to) < 1e-8f) return;
  rotationVector = glm::quatLookAtLH(glm::normalize(to), kUp);
}

void TrafficCar::update() {
  RigidBody* body = carrb.get();
  // A force waits for the next physics step; while the clock stands still every frame's
  // downforce would pile up and slam the car into the road on the first step after.
  if (body && engine().time().timeScale() > 0) body->addForce(transform().up() * -kDownforceN);
  if (destroyed || mainGame(engine()).pauseOn != 0) return;
  Steering();
  Drive();
}

void TrafficCar::Steering() {
  aimAtNextNode();
  const float t = glm::clamp(engine().time().deltaTime() * turnPower, 0.0f, 1.0f);
  transform().setRotation(glm::slerp(transform().rotation(), rotationVector, t));
}

void TrafficCar::Drive() {
  maxSpeed = nodeType == 1 ? fastSpeed : slowSpeed;
  RigidBody* body = carrb.get();
  carSpeed = body ? glm::length(body->velocity()) : 0;
  const TrafficLOS* sensor = trafFrontColl ? trafFrontColl->get<TrafficLOS>() : nullptr;
  const bool blocked = sensor && (sensor->CollH || sensor->CollL);
  pushing_ = body && !blocked && carSpeed < maxSpeed;
  if (pushing_) body->addForce(transform().forward() * (kPushPerTorque * motorTorque));
  spin(wheelFL.get(), -carSpeed);
  spin(wheelRL.get(), -carSpeed);
  spin(wheelFR.get(), carSpeed);
  spin(wheelRR.get(), carSpeed);
  showBrakeLamps(!pushing_);
  hornWhenHeldByPlayer(blocked && sensor->playerAhead);
}

void TrafficCar::showBrakeLamps(bool on) {
  if (GameObject* lamps = brakeLamps.get(); lamps && lamps->activeSelf() != on) lamps->setActive(on);
}

void TrafficCar::hornWhenHeldByPlayer(bool heldByPlayer) {
  if (!heldByPlayer) {
    heldByPlayerS_ = 0;
    honked_ = false;
    return;
  }
  heldByPlayerS_ += engine().time().deltaTime();
  if (honked_ || heldByPlayerS_ <= kHornAfterS) return;
  honked_ = true;
  if (TrafficAudio* a = sounds.get())
    if (AudioSource* horn = a->horn.get()) horn->play();
}

void TrafficCar::onCollisionEnter(const Collision& collision) {
  if (collision.gameObject && collision.gameObject->tag() == "collisionTraf") destroyed = true;
}

}  // namespace dd
