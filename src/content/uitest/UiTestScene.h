#pragma once
#include "engine/core/SceneManager.h"

namespace dd {

// The named test scene "uitest": buttons, a slider, a toggle group, a scroll list, shapes,
// an animated badge and Russian text on one canvas.
SceneDef uiTestScene();

}  // namespace dd
