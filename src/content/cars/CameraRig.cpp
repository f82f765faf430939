/*
 * Builds an exterior and an interior camera for a driving scene and hands them to one
 * CarCameraUpd. The exterior camera hangs under the rig through a holder, while the interior one
 * is a root object. CameraType is read once here, so it must be set beforehand.
 */
#include "content/cars/CameraRig.h"

#include "ambient/Sharpen.h"
#include "content/cars/SeatCamera.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "state/MainGameState.h"
#include "vehicle/CarCameraUpd.h"

namespace dd {

CarCameraUpd& buildCameraRig(Engine& engine, float viewDistance) {
  GameObject& rig = engine.create("CarCameraRig");
  rig.add<AudioListener>();
  auto& upd = rig.add<CarCameraUpd>();
  GameObject& holder = engine.create("CameraHolder", &rig);
  GameObject& exterior = engine.create("Camera1", &holder);
  auto& cam1 = exterior.add<Camera>();
  cam1.fieldOfView = 58;
  cam1.farClip = viewDistance;
  exterior.add<Sharpen>();

  GameObject& interior = engine.create("Camera2");
  auto& cam2 = interior.add<Camera>();
  cam2.fieldOfView = 66;
  // A near plane this close keeps cabin parts beside the eye from being cut away.
  cam2.nearClip = 0.05f;
  cam2.farClip = viewDistance;
  interior.add<Sharpen>();
  interior.add<SeatCamera>();

  upd.cameraTypeBody = &holder;
  upd.cameraInt = &interior;
  // Type 0 is the inside view; exactly one camera object is left active.
  const bool inside = mainGame(engine).CameraType == 0;
  exterior.setActive(!inside);
  interior.setActive(inside);
  return upd;
}

}  // namespace dd
