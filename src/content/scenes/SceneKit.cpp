/*
 * Creates scene pieces on request: a sun with fog to match the view distance, a solid ground
 * plate, and an instance of the owned car. The car needs the "MainGame" object to exist already,
 * since its templates are read from there.
 */
#include "content/scenes/SceneKit.h"

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "state/MainGameState.h"
#include "state/carshopGUI.h"
#include "world/CarDressing.h"

namespace dd {

namespace {
constexpr float kFogStartShare = 0.3f;  // fog starts at this share of the view distance
}  // namespace

void addSun(Engine& e, float viewDistanceM) {
  // The fog settings are shared by the whole engine, so this changes more than the sun: a view of
  // 300 m puts the fog from 90 m to 300 m.
  RenderSettings& look = e.shared<RenderSettings>();
  look.fogStart = viewDistanceM * kFogStartShare;
  look.fogEnd = viewDistanceM;
  GameObject& sun = e.create("Sun");
  sun.transform().setEulerAngles({48, -35, 0});
  sun.add<Light>().intensity = 1.1f;
}

GameObject& addGroundPlate(Engine& e, glm::vec3 c, float h) {
  GameObject& ground = e.create("GroundPlate");
  ground.transform().setPosition(c);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "ground plate";
  // `h` is half the side, so 40 makes a plate 80 m wide. The corners run in the order that makes
  // both triangles face up, and the texture coordinates advance by one every 8 m.
  for (glm::vec3 p : {glm::vec3(-h, 0, -h), glm::vec3(-h, 0, h), glm::vec3(h, 0, h), glm::vec3(h, 0, -h)})
    mesh->vertices.push_back({p, {0, 1, 0}, {p.x / 8, p.z / 8}, {1, 1, 1, 1}});
  mesh->indices = {0, 1, 2, 0, 2, 3};
  mesh->recalculateBounds();
  ground.add<MeshFilter>().mesh = mesh;
  auto look = std::make_shared<Material>();
  look->name = "asphalt";
  look->color = {0.2f, 0.2f, 0.22f, 1};
  look->smoothness = 0.35f;
  ground.add<MeshRenderer>().sharedMaterials = {look};
  auto& box = ground.add<BoxCollider>();
  box.size = {2 * h, 2, 2 * h};
  // The box is 2 m thick and sunk by 1 m, which puts its top level with the drawn plate.
  box.center = {0, -1, 0};
  return ground;
}

GameObject* showOwnedCar(Engine& e, glm::vec3 position, float yawDeg) {
  GameObject* holder = e.find("MainGame");
  auto* shop = holder ? holder->get<carshopGUI>() : nullptr;
  if (!shop) return nullptr;
  int number = mainGame(e).carnum > 0 ? mainGame(e).carnum : kStarterCar;
  // A number past the end of the list, or one whose slot is empty, falls back to the starter. The
  // same test then runs on the starter, and null is returned if that is missing as well.
  if (number >= static_cast<int>(shop->CarShopList.size()) || !shop->CarShopList[static_cast<size_t>(number)])
    number = kStarterCar;
  if (number >= static_cast<int>(shop->CarShopList.size()) || !shop->CarShopList[static_cast<size_t>(number)])
    return nullptr;
  GameObject& car = e.instantiate(shop->CarShopList[static_cast<size_t>(number)], position,
                                  eulerToQuat({0, yawDeg, 0}));
  // Dressing goes on the new instance, not on the template in the list.
  dressOwnedCar(e, car);
  return &car;
}

}  // namespace dd
