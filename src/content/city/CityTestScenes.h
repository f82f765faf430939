#pragma once
// Test scenes that fly a camera over the city (seed 1), for screenshots and render
// benchmarks: "city" sets off from the player's spawn in the centre, "city-boulevard",
// "city-ring", "city-port" and "city-highway" from those roads, "city-roofs" high over the
// centre's roofs.
#include <vector>

#include "engine/core/SceneManager.h"

namespace dd::city {

std::vector<SceneDef> cityTestScenes();

}  // namespace dd::city
