#include "content/city/CityScene.h"

#include <map>
#include <mutex>

namespace dd::city {

PreparedCity prepareCity(uint64_t seed) {
  auto data = std::make_shared<const CityData>(buildCity(seed));
  auto meshes = std::make_shared<const CityMeshes>(buildCityMeshes(*data));
  return {std::move(data), std::move(meshes)};
}

PreparedCity sharedCity(uint64_t seed) {
  // Held for the process: a city is only ever read once made. The lock is held while one is
  // made, so a second caller waits for it rather than making it again.
  static std::mutex mutex;
  static std::map<uint64_t, PreparedCity> made;
  std::lock_guard<std::mutex> lock(mutex);
  PreparedCity& city = made[seed];
  if (!city.data) city = prepareCity(seed);
  return city;
}

SceneDef cityScene(std::string name, uint64_t seed, CityDressing dressing, CityViewOptions view) {
  SceneDef def;
  def.name = std::move(name);
  def.prepare = [seed]() -> std::any { return sharedCity(seed); };
  def.build = [seed, dressing = std::move(dressing), view](Engine& engine, std::any& prepared) {
    const auto* city = std::any_cast<PreparedCity>(&prepared);
    const PreparedCity made = city ? *city : sharedCity(seed);
    CityObjects objects = buildCityObjects(engine, *made.data, *made.meshes, view);
    if (dressing) dressing(engine, made, objects);
  };
  return def;
}

}  // namespace dd::city
