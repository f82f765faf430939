/*
 * Puts the chosen wheel, paint and suspension numbers onto a car's named parts. dressOwnedCar
 * reads the numbers from the main game state, looks up the materials and the wheel mesh in the two
 * catalogues on "MainGame", and leaves the lift to applyLift. A part that is not found is skipped,
 * so an incomplete car is dressed as far as it goes.
 */
#include "world/CarDressing.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "state/GarageState.h"
#include "state/MainGameState.h"
#include "state/colorsGUI.h"
#include "state/wheelsGUI.h"

namespace dd {

namespace {

constexpr float kCamberDegPerLift = 7;  // left wheels lean in by lift x 7 degrees, right out
// Indexed like kCamberNodeNames, so the two orders must agree: a lift of 0.1 gives +0.7 degrees at
// indexes 0 and 2 and -0.7 at 1 and 3.
constexpr float kCamberSign[4] = {1, -1, 1, -1};

}  // namespace

void applyLift(GameObject& car, float lift) {
  if (GameObject* body = carPart(car, "CarSuspBody")) body->transform().setLocalPosition({0, lift, 0});
  for (int i = 0; i < 4; ++i) {
    if (GameObject* node = carPart(car, kCamberNodeNames[i])) {
      // Only z is replaced, and from the lift alone, so x and y survive and applying the same lift
      // twice does not add up.
      glm::vec3 euler = node->transform().localEulerAngles();
      euler.z = lift * kCamberDegPerLift * kCamberSign[i];
      node->transform().setLocalEulerAngles(euler);
    }
  }
}

void applyWidth(GameObject& car, float width) {
  for (const char* name : kCamberNodeNames) {
    if (GameObject* node = carPart(car, name)) {
      glm::vec3 p = node->transform().localPosition();
      node->transform().setLocalPosition({width, p.y, p.z});
    }
  }
}

void dressOwnedCar(Engine& e, GameObject& car) {
  MainGameState& g = mainGame(e);
  GameObject* holder = e.find("MainGame");
  auto* paints = holder ? holder->get<colorsGUI>() : nullptr;
  auto* wheels = holder ? holder->get<wheelsGUI>() : nullptr;
  // Checked before the first change: with either catalogue missing, even the lift is left alone.
  if (!paints || !wheels) return;
  // Null for a number outside the palette; the callers then leave the material in that slot as it
  // is.
  auto paint = [&](int n) -> MaterialPtr {
    if (n < 0 || n >= static_cast<int>(paints->ColorMat.size())) return nullptr;
    return paints->ColorMat[static_cast<size_t>(n)];
  };
  std::shared_ptr<Mesh> wheelMesh = wheels->meshOf(g.wheelnum);

  applyLift(car, g.susplift);
  if (GameObject* body = carPart(car, "CarColor"))
    if (auto* r = body->get<MeshRenderer>())
      if (MaterialPtr m = paint(g.carcolornum)) r->setSharedMaterial(0, m);

  // The wheels wear copies, so that tuning one slot never repaints the body; the four share
  // them, so each slot stays one draw for all four.
  const int wheelPaints[3] = {g.wheelcolornum1, g.wheelcolornum2, g.wheelcolornum3};
  MaterialPtr wheelCopies[3];
  for (int k = 0; k < 3; ++k)
    if (MaterialPtr m = paint(wheelPaints[k])) wheelCopies[k] = std::make_shared<Material>(*m);
  for (const char* name : kWheelMeshNames) {
    GameObject* wheel = carPart(car, name);
    if (!wheel) continue;
    if (wheelMesh)
      if (auto* f = wheel->get<MeshFilter>()) f->mesh = wheelMesh;
    auto* r = wheel->get<MeshRenderer>();
    if (!r) continue;
    for (int k = 0; k < 3; ++k)
      if (wheelCopies[k]) r->setSharedMaterial(colorsGUI::kWheelPaintSlots[k], wheelCopies[k]);
  }
}

}  // namespace dd
