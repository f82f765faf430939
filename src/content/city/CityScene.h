#pragma once
// The city as a scene: `prepare` makes the data and the meshes on the loader's worker
// thread, `build` makes the objects on the main thread and hands them to the scene's own
// dressing (the world controller, traffic, missions ...). The world scene is
//
//   scenes.add(3, city::cityScene("world", kWorldSeed, [](Engine& e, const PreparedCity& c,
//                                                          CityObjects& o) { ... }));
//
// and can also call prepareCity and buildCityObjects itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/city/CityData.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityObjects.h"
#include "engine/core/SceneManager.h"

namespace dd::city {

// What prepare hands to build. Shared and read-only: keep the pointers to reach the road
// graph (the autopilot) or the spot lists while the scene runs.
struct PreparedCity {
  std::shared_ptr<const CityData> data;
  std::shared_ptr<const CityMeshes> meshes;
};

// buildCity then buildCityMeshes; touches no engine state (safe on a worker thread).
PreparedCity prepareCity(uint64_t seed);
// The same, made the first time a seed is asked for in the process and shared after: the
// intro flies over the city the world then loads, every reload of the world reuses it, and
// every engine of a test binary too. Read-only; safe from any thread.
PreparedCity sharedCity(uint64_t seed);

using CityDressing = std::function<void(Engine&, const PreparedCity&, CityObjects&)>;

// A scene of the city for a seed, on sharedCity: made by the first load, reused by later
// ones (the world scene reloads after every delivery).
SceneDef cityScene(std::string name, uint64_t seed, CityDressing dressing = {},
                   CityViewOptions view = {});

}  // namespace dd::city
