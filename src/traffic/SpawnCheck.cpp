#include "traffic/SpawnCheck.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace dd {

namespace {
// A car's room on its spot: about one car, standing on the ground point.
constexpr glm::vec3 kCarHalfM{1.1f, 0.7f, 2.6f};
constexpr float kCarCentreM = 0.9f;
constexpr LayerMask kCarLayers = (1u << layers::kCar) | (1u << layers::kTraffic);
}  // namespace

bool carStandsAt(Engine& engine, const glm::vec3& position, const glm::quat& rotation) {
  const PhysicsWorld* physics = engine.system<PhysicsWorld>();
  return physics && physics->checkBox(position + rotation * glm::vec3(0, kCarCentreM, 0), kCarHalfM, rotation, kCarLayers);
}

}  // namespace dd
