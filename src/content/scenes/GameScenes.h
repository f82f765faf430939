#pragma once
#include <cstdint>

#include "engine/core/SceneManager.h"

namespace dd {

// The one city of the game: the intro flies over the same streets the world is built of.
inline constexpr uint64_t kCitySeed = 1;

// The game's scenes by build index.
SceneDef introScene();    // 0
SceneDef loadingScene();  // 1
SceneDef garageScene();   // 2
SceneDef worldScene();    // 3
SceneDef filmScene();     // the world for filming: no HUD, the autopilot, a free camera
SceneDef helpScene();     // 4

}  // namespace dd
