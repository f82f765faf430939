#include "content/scenes/CityObjects.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace dd {

city::CityObjects buildGameCity(Engine& e, const city::CityData& data, const city::CityMeshes& meshes,
                                bool solid, float viewDistanceM) {
  city::CityViewOptions options;
  options.viewDistanceM = viewDistanceM;
  options.colliders = solid;
  city::CityObjects objects = city::buildCityObjects(e, data, meshes, options);
  if (!solid) return objects;
  if (auto* physics = e.system<PhysicsWorld>()) {
    // Zones sense cars and people; the ground, the walls and the props standing in them
    // (which only hear collisions) would be hundreds of overlaps nobody listens to.
    for (int still : {layers::kCityGround, layers::kCityWalls, layers::kProps})
      for (int sensing : {layers::kTrigger, layers::kIgnoreRaycast}) physics->setLayersCollide(still, sensing, false);
    // Wall sensors test the few wall triangles beside them, never the ground under them nor
    // the zones they pass through.
    for (int ignored : {layers::kCityGround, layers::kTrigger, layers::kIgnoreRaycast})
      physics->setLayersCollide(layers::kWallSensor, ignored, false);
  }
  auto moveTo = [](const std::vector<GameObject*>& list, int layer) {
    for (GameObject* o : list) {
      o->setLayer(layer);
      for (Collider* c : o->getAll<Collider>()) c->refresh();
    }
  };
  moveTo(objects.chunks, layers::kCityGround);
  moveTo(objects.obstacles, layers::kCityWalls);
  moveTo(objects.trunks, layers::kCityWalls);
  return objects;
}

}  // namespace dd
