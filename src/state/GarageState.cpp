#include "state/GarageState.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace dd {

GameObject* carPart(GameObject& car, std::string_view name) {
  return car.name() == name ? &car : car.findChild(name);
}

GameObject* garagePart(Engine& engine, std::string_view name) {
  GameObject* car = garageState(engine).car.get();
  return car ? carPart(*car, name) : nullptr;
}

namespace {
// Only the meshes stay on: the body, colliders, wheels, driving code, sounds and effects go
// quiet, so the model stands exactly where it is put.
void keepOnlyMeshes(GameObject& o) {
  for (auto& c : o.components())
    if (!dynamic_cast<MeshFilter*>(c.get()) && !dynamic_cast<MeshRenderer*>(c.get())) c->setEnabled(false);
  for (Transform* child : o.transform().children()) keepOnlyMeshes(child->gameObject());
}
}  // namespace

void standForShow(GameObject& car) {
  keepOnlyMeshes(car);
  if (GameObject* driver = carPart(car, "driver")) driver->setActive(false);  // nobody at the wheel
}

}  // namespace dd
