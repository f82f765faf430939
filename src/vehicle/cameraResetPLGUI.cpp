/*
 * Zeroes PlCameraObj's local rotation, which lines it up with its parent.
 */
#include "vehicle/cameraResetPLGUI.h"

#include "engine/core/GameObject.h"

namespace dd {

void cameraResetPLGUI::resetPLCam() {
  if (PlCameraObj) PlCameraObj->transform().setLocalEulerAngles({0, 0, 0});
}

}  // namespace dd
