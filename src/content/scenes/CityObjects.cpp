#include "content/scenes/CityObjects.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace dd {

namespace {
constexpr int kCityLayer = 13;  // the city's static ground and walls
}

city::CityObjects buildGameCity(Engine& e, const city::CityData& data, const city::CityMeshes& meshes,
                                bool solid, float viewDistanceM) {
  city::CityViewOptions options;
  options.viewDistanceM = viewDistanceM;
  options.colliders = solid;
  city::CityObjects objects = city::buildCityObjects(e, data, meshes, options);
  if (!solid) return objects;
  if (auto* physics = e.system<PhysicsWorld>())
    for (int sensing : {layers::kTrigger, layers::kIgnoreRaycast}) physics->setLayersCollide(kCityLayer, sensing, false);
  for (auto* list : {&objects.chunks, &objects.obstacles})
    for (GameObject* o : *list) {
      o->setLayer(kCityLayer);
      for (Collider* c : o->getAll<Collider>()) c->refresh();
    }
  return objects;
}

}  // namespace dd
