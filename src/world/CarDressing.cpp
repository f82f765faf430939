#include "world/CarDressing.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "state/MainGameState.h"
#include "state/colorsGUI.h"
#include "state/wheelsGUI.h"

namespace dd {

namespace {

constexpr float kCamberDegPerLift = 7;  // left wheels lean in by lift x 7 degrees, right out
// Material slots of a wheel that carry the three wheel paints.
constexpr size_t kWheelPaintSlots[3] = {0, 2, 5};
const char* const kWheelMeshes[4] = {"wh_FL_mesh", "wh_FR_mesh", "wh_RL_mesh", "wh_RR_mesh"};
const char* const kCamberNodes[4] = {"WH_FL_ang", "WH_FR_ang", "WH_RL_ang", "WH_RR_ang"};
constexpr float kCamberSign[4] = {1, -1, 1, -1};

GameObject* partOf(GameObject& car, const char* name) {
  return car.name() == name ? &car : car.findChild(name);
}

}  // namespace

void dressOwnedCar(Engine& e, GameObject& car) {
  MainGameState& g = mainGame(e);
  GameObject* holder = e.find("MainGame");
  auto* paints = holder ? holder->get<colorsGUI>() : nullptr;
  auto* wheels = holder ? holder->get<wheelsGUI>() : nullptr;
  if (!paints || !wheels) return;
  auto paint = [&](int n) -> MaterialPtr {
    if (n < 0 || n >= static_cast<int>(paints->ColorMat.size())) return nullptr;
    return paints->ColorMat[static_cast<size_t>(n)];
  };
  std::shared_ptr<Mesh> wheelMesh;
  if (g.wheelnum >= 0 && g.wheelnum < static_cast<int>(wheels->WheelMesh.size()))
    wheelMesh = wheels->WheelMesh[static_cast<size_t>(g.wheelnum)];

  if (GameObject* body = partOf(car, "CarSuspBody"))
    body->transform().setLocalPosition({0, g.susplift, 0});
  for (int i = 0; i < 4; ++i) {
    if (GameObject* node = partOf(car, kCamberNodes[i])) {
      glm::vec3 euler = node->transform().localEulerAngles();
      euler.z = g.susplift * kCamberDegPerLift * kCamberSign[i];
      node->transform().setLocalEulerAngles(euler);
    }
  }
  if (GameObject* body = partOf(car, "CarColor"))
    if (auto* r = body->get<MeshRenderer>())
      if (MaterialPtr m = paint(g.carcolornum)) r->setSharedMaterial(0, m);

  const int wheelPaints[3] = {g.wheelcolornum1, g.wheelcolornum2, g.wheelcolornum3};
  for (const char* name : kWheelMeshes) {
    GameObject* wheel = partOf(car, name);
    if (!wheel) continue;
    if (wheelMesh)
      if (auto* f = wheel->get<MeshFilter>()) f->mesh = wheelMesh;
    auto* r = wheel->get<MeshRenderer>();
    if (!r) continue;
    for (int k = 0; k < 3; ++k) {
      MaterialPtr m = paint(wheelPaints[k]);
      if (!m) continue;
      // Each wheel wears its own copies, so that tuning one slot never repaints the body.
      r->setSharedMaterial(kWheelPaintSlots[k], std::make_shared<Material>(*m));
    }
  }
}

}  // namespace dd
