#pragma once
#include "engine/core/SceneManager.h"

namespace dd {

// Object names the renderer's tests look for.
inline constexpr const char* kDemoCar = "DemoCar";
inline constexpr const char* kDemoCamera = "MainCamera";
inline constexpr const char* kDemoMinimapCamera = "MinimapCamera";
inline constexpr const char* kDemoSun = "Sun";

// The named test scene "demo".
SceneDef demoScene();

}  // namespace dd
