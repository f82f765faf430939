#pragma once

namespace dd {

class Engine;
class GameObject;
class CarCameraUpd;

// The car camera rig of a driving scene: the root "CarCameraRig" with CarCameraUpd and the
// listener, its camera holder with the exterior camera "Camera1", and the interior camera
// "Camera2", which sits at the driven car's seat. Which of the two shows follows CameraType
// as the scene starts.
CarCameraUpd& buildCameraRig(Engine& engine, float viewDistance);

}  // namespace dd
