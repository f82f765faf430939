#pragma once
#include "engine/core/SceneManager.h"

namespace dd {

// The game's scenes by build index.
SceneDef introScene();    // 0
SceneDef loadingScene();  // 1
SceneDef garageScene();   // 2
SceneDef worldScene();    // 3
SceneDef helpScene();     // 4

}  // namespace dd
