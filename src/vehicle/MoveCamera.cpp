/*
 * Pointer events set the yaw of Target at once, and the per-frame update eases the camera's yaw
 * toward it, so the view trails the finger. Placement is separate: it sets only the camera's local
 * position, on enable and again on start.
 */
#include "vehicle/MoveCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"
#include "engine/core/MathUtil.h"
#include "vehicle/CarPhysUpd.h"

namespace dd {

// Content sets the references after adding the component, so start repeats what the first
// enable could not do yet.
void MoveCamera::onEnable() { placeCamera(); }
void MoveCamera::start() {
  reportMissing(*this, "MoveCamera", {{"mCamera", bool(mCamera)}, {"Target", bool(Target)}});
  placeCamera();
}

void MoveCamera::placeCamera() {
  if (GameObject* car = engine().find("MainCar"))
    if (auto* phys = car->get<CarPhysUpd>()) typeBody = phys->typeBody;
  if (!mCamera) return;
  const float height = typeBody == 1 ? startPosY + kSaloonLift : startPosY;
  mCamera->transform().setLocalPosition({kSideOffset, height, kDistance});
}

void MoveCamera::onPointerDown(const PointerEventData& e) {
  getpos = e.position.x;
  if (Target) camRot = Target->transform().localEulerAngles();
}

void MoveCamera::onDrag(const PointerEventData& e) {
  dPosY = e.position.x - getpos;
  // Measured from touch-down, not from the last event, so repeated events do not add up: 100
  // pixels to the right gives camRot.y + 20.
  rPosY = camRot.y + dPosY / kPixelsPerDegree;
  if (Target) Target->transform().setRotation(eulerToQuat({0, rPosY, 0}));
}

void MoveCamera::update() {
  if (!Target || !mCamera) return;
  const float a = Target->transform().localEulerAngles().y;
  const float b = mCamera->transform().eulerAngles().y;
  // The clamp stops a long frame from overshooting: 0.1 s covers 0.2 of the gap, 0.5 s or more all
  // of it.
  const float k = glm::clamp(kFollowRate * engine().time().deltaTime(), 0.0f, 1.0f);
  mCamera->transform().setRotation(eulerToQuat({0, b + deltaAngle(b, a) * k, 0}));
}

}  // namespace dd
