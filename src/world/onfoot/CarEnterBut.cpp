/*
 * Switches from driving to walking: sets CameraPlayer, plays the door, swaps the driving panel for
 * the on-foot controls and hides the object named driver. A missing object skips only its own
 * step.
 */
#include "world/onfoot/CarEnterBut.h"

#include "engine/core/Engine.h"
#include "state/MainGameState.h"
#include "vehicle/cameraResetPLGUI.h"

namespace dd {

void CarEnterBut::onPointerClick(const PointerEventData&) { Click(); }

void CarEnterBut::Click() {
  Engine& e = engine();
  mainGame(e).CameraPlayer = true;
  door.play();
  if (GameObject* p = PlayerGUI.get()) p->setActive(true);
  if (cameraResetPLGUI* cam = plcamera.get()) cam->resetPLCam();
  if (GameObject* player = PlObject.get()) {
    // Only the heading survives, so a player left tilted stands upright.
    float yaw = player->transform().localEulerAngles().y;
    player->transform().setLocalEulerAngles({0, yaw, 0});
  }
  if (GameObject* driver = e.find("driver")) driver->setActive(false);
  if (GameObject* m = MainGUI.get()) m->setActive(false);
}

}  // namespace dd
