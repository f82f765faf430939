#pragma once
#include "engine/core/SceneManager.h"

namespace dd {

// A tiny stand-in for a build index whose real scene is not built yet: one object with a
// routine, enough to exercise the frame loop, loads and the state dump.
SceneDef placeholderScene(int buildIndex);

}  // namespace dd
