#pragma once
#include "engine/core/SceneManager.h"

namespace dd {

// The test track (named scene "track"): a big flat lot with cones and barriers, a long
// straight, a sweeping curve back, the starter car, the camera rig and a minimal driving
// overlay. It runs as the world does (numScene 3) so that the car drives.
SceneDef trackScene();

}  // namespace dd
