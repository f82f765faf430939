/*
 * Two loops share the work: fixedUpdate moves and turns the rig itself, while update places the
 * camera holder inside it and shortens its offset when the view is blocked. Both read CameraPlayer
 * first, so being on foot overrides the chosen view. The interior view changes neither the rig nor
 * the holder, except for the one step that realigns the rig after walking.
 */
#include "vehicle/CarCameraUpd.h"

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "vehicle/CarPhysUpd.h"

namespace dd {

void CarCameraUpd::update() {
  MainGameState& g = mainGame(engine());
  if (g.CameraPlayer) {
    if (cameraTypeBody) {
      cameraTypeBody->transform().setLocalPosition({0, kOnFootHeight, 0});
      cameraTypeBody->transform().setLocalEulerAngles({0, 0, 0});
    }
    return;
  }
  GameObject* car = engine().find("MainCar");
  mainCar = car ? car->get<CarPhysUpd>() : nullptr;
  if (!mainCar || !cameraTypeBody) return;
  const int body = mainCar->typeBody;
  if (body < 0 || body > 3) return;  // unknown body types keep the last offset
  Transform& holder = cameraTypeBody->transform();
  if (g.CameraType == 1) {
    holder.setLocalPosition({0, kNearHeight[body], kNearBack});
    holder.setLocalEulerAngles({kNearTiltDeg, 0, 0});
    keepCarInSight({0, kNearHeight[body], kNearBack});
  } else if (g.CameraType == 2) {
    holder.setLocalPosition({0, kFarHeight[body], kFarBack});
    holder.setLocalEulerAngles({kFarTiltDeg, 0, 0});
    keepCarInSight({0, kFarHeight[body], kFarBack});
  }
}

// A sphere swept from the car's middle toward where the camera wants to be: a "mapCollision"
// obstacle in the way brings the camera in in front of it.
void CarCameraUpd::keepCarInSight(const glm::vec3& offset) {
  const auto* physics = engine().system<PhysicsWorld>();
  if (!physics) return;
  // Both ends are in the rig's local space, as is the holder's position, so the share measured
  // along the world line also applies to the local offset.
  const glm::vec3 fromLocal{0, kSightFromHeight, 0};
  const glm::vec3 from = transform().transformPoint(fromLocal);
  const glm::vec3 to = transform().transformPoint(offset);
  const float length = glm::distance(from, to);
  // Avoids dividing by a length near zero below.
  if (length < 1e-3f) return;
  float share = 1;
  RaycastHit hit;
  constexpr LayerMask kSeen = ~((1u << layers::kCar) | (1u << layers::kPlayer) |
                                (1u << layers::kTraffic) | (1u << layers::kProps));
  // A hit on something with another tag leaves the share at 1, so the camera stays out.
  if (physics->sphereCast(from, kSightRadius, (to - from) / length, length, hit, kSeen) &&
      hit.collider && hit.collider->gameObject().tag() == "mapCollision")
    share = glm::max(hit.distance / length, kNearestShare);
  // If the share drops from 1 to 0.4 the camera jumps in at once; when it returns to 1, sightShare
  // climbs back gradually over the following frames.
  sightShare = share < sightShare ? share
                                  : easeToward(sightShare, share, kPullOutRate, engine().time().deltaTime());
  cameraTypeBody->transform().setLocalPosition(fromLocal + (offset - fromLocal) * sightShare);
}

void CarCameraUpd::fixedUpdate() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  if (g.CameraPlayer) {
    if (PlayerMover) {
      transform().setRotation(PlayerMover->transform().rotation());
      transform().setPosition(PlayerMover->transform().position());
    }
    followedWalker_ = true;
    return;
  }
  if (!cameraInt || !g.carTarget) return;
  const Transform& target = g.carTarget->transform();
  const glm::vec3 carEuler = target.eulerAngles();
  if (followedWalker_) {
    // Back in the car: the view starts behind it, not where the walker was looking.
    followedWalker_ = false;
    // Roll is left at 0 here and in the chase below, so the horizon stays level when the car
    // leans.
    transform().setRotation(eulerToQuat({carEuler.x, carEuler.y, 0}));
    transform().setPosition(target.position());
    return;
  }
  if (g.CameraType != 1 && g.CameraType != 2) return;  // the interior view stands still
  const glm::vec3 rigEuler = transform().eulerAngles();
  // A step of 0.02 s at a Dampening of 6 closes 0.12 of the gap; the clamp keeps a long step from
  // overshooting the car's angle.
  const float follow = glm::clamp(Dampening * e.time().deltaTime(), 0.0f, 1.0f);
  x = rigEuler.x + deltaAngle(rigEuler.x, carEuler.x) * follow;
  y = rigEuler.y + deltaAngle(rigEuler.y, carEuler.y) * follow;
  // The yaw read back next step already contains this rPosY, so a held drag builds up until the
  // pull toward the car balances it.
  transform().setRotation(eulerToQuat({x, y + gameState(e).rPosY, 0}));
  transform().setPosition(target.position());
}

}  // namespace dd
