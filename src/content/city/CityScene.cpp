#include "content/city/CityScene.h"

#include <mutex>

namespace dd::city {

PreparedCity prepareCity(uint64_t seed) {
  auto data = std::make_shared<const CityData>(buildCity(seed));
  auto meshes = std::make_shared<const CityMeshes>(buildCityMeshes(*data));
  return {std::move(data), std::move(meshes)};
}

namespace {

// One prepared city per scene registration, made by whichever load comes first.
struct PreparedCache {
  std::mutex mutex;
  PreparedCity city;

  PreparedCity get(uint64_t seed) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!city.data) city = prepareCity(seed);
    return city;
  }
};

}  // namespace

SceneDef cityScene(std::string name, uint64_t seed, CityDressing dressing, CityViewOptions view) {
  auto cache = std::make_shared<PreparedCache>();
  SceneDef def;
  def.name = std::move(name);
  def.prepare = [cache, seed]() -> std::any { return cache->get(seed); };
  def.build = [cache, seed, dressing = std::move(dressing), view](Engine& engine, std::any& prepared) {
    const auto* city = std::any_cast<PreparedCity>(&prepared);
    const PreparedCity made = city ? *city : cache->get(seed);
    CityObjects objects = buildCityObjects(engine, *made.data, *made.meshes, view);
    if (dressing) dressing(engine, made, objects);
  };
  return def;
}

}  // namespace dd::city
