/*
 * Turns a horizontal drag into rPosY, which the camera rig adds to its yaw; a release sets it back
 * to 0.
 */
#include "vehicle/CarCameraPointer.h"

#include "engine/core/Engine.h"
#include "state/GameState.h"

namespace dd {

void CarCameraPointer::onPointerDown(const PointerEventData& e) {
  getpos = e.position.x;
  gameState(engine()).cameraDrag = true;
}

void CarCameraPointer::onDrag(const PointerEventData& e) {
  dPosY = e.position.x - getpos;
  // A drag of 100 pixels gives 4 degrees.
  gameState(engine()).rPosY = camRot.y + dPosY / kPixelsPerDegree;
}

void CarCameraPointer::onPointerUp(const PointerEventData& e) {
  GameState& w = gameState(engine());
  w.rPosY = 0;
  w.cameraDrag = false;
}

}  // namespace dd
