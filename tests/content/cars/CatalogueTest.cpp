/*
 * Checks the car, paint and wheel tables by building from them and inspecting the results. Cars
 * are built in two ways: directly by number, and by instantiating the templates that
 * fillCarCatalogue puts on a holder object's shop component. The same call fills the colour and
 * wheel lists, so the three components must be on the holder before it runs. Each test makes its
 * own engine where it needs one, so no state passes between tests.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "content/cars/CarBuilder.h"
#include "content/cars/CarCatalogue.h"
#include "content/cars/CarTuning.h"
#include "content/cars/Paints.h"
#include "content/cars/Wheels.h"
#include "engine/core/Engine.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "state/carshopGUI.h"
#include "state/colorsGUI.h"
#include "state/wheelsGUI.h"
#include "vehicle/CarPhysUpd.h"

namespace dd {
namespace {

const char* const kNamedParts[] = {
    "MainCar",    "CarColor",   "CarSuspBody", "WH_FL_ang", "WH_FR_ang", "WH_RL_ang",
    "WH_RR_ang",  "wh_FL_mesh", "wh_FR_mesh",  "wh_RL_mesh", "wh_RR_mesh", "collider",
    "ScoreZone",  "PlayerPos",  "driver",      "Sounds"};

// Counts the root itself and then recurses through its transform's children, so a duplicate at any
// depth raises the total. Expecting exactly 1 catches a part that is absent as well as one built
// twice.
int countNamed(GameObject& root, const std::string& name) {
  int n = root.name() == name ? 1 : 0;
  for (Transform* c : root.transform().children()) n += countNamed(c->gameObject(), name);
  return n;
}

// Every number the game can ask for builds a whole car with each part exactly once.
TEST(CatalogueTest, EveryCarHasEveryNamedPartOnce) {
  std::set<int> bodyTypes;
  for (int number = 1; number <= kCarCount; ++number) {
    Engine engine;
    GameObject& car = buildCar(engine, number);
    for (const char* part : kNamedParts) ASSERT_EQ(countNamed(car, part), 1) << number << " " << part;
    auto* phys = car.get<CarPhysUpd>();
    ASSERT_NE(phys, nullptr);
    EXPECT_TRUE(phys->wheelColliderRR && phys->CarExt && phys->CarInt && phys->SteerWheel &&
                phys->skidplaneRR && phys->smokeRR && phys->fireballL && phys->StopLights)
        << number;
    // Stops the test before the loop below can index past the end: it reads entries 0 to 4, which
    // must rise strictly.
    ASSERT_GE(phys->gearRatio.size(), 5u);
    for (size_t i = 1; i < 5; ++i) EXPECT_LT(phys->gearRatio[i - 1], phys->gearRatio[i]) << number;
    EXPECT_GT(phys->maxTorque, 0);
    auto* wheel = car.findChild("wh_RL_mesh")->get<MeshRenderer>();
    EXPECT_GE(wheel->sharedMaterials.size(), 6u);
    bodyTypes.insert(phys->typeBody);
  }
  // The set gathers types over all cars, so a type that no car uses fails here just as an
  // unexpected fifth one does.
  EXPECT_EQ(bodyTypes, (std::set<int>{0, 1, 2, 3}));
}

TEST(CatalogueTest, StarterIsNeverSoldAndEverythingElseHasAPrice) {
  EXPECT_EQ(carShopPrice(kStarterCar), 0);
  EXPECT_EQ(carShopPrice(0), 0);
  // Covers 1 up to the number just before the starter.
  for (int n = 1; n < kStarterCar; ++n) EXPECT_GT(carShopPrice(n), 0) << n;
  EXPECT_EQ(carSpec(kStarterCar).paint, 9);
  EXPECT_EQ(carSpec(kStarterCar).wheel, 59);
  // Out-of-range numbers read as the starter rather than past the table.
  EXPECT_EQ(carSpec(9999).number, kStarterCar);
}

TEST(CatalogueTest, FillsTheListsOnMainGame) {
  Engine engine;
  GameObject& holder = engine.create("MainGame");
  auto& shop = holder.add<carshopGUI>();
  auto& colors = holder.add<colorsGUI>();
  auto& wheels = holder.add<wheelsGUI>();
  fillCarCatalogue(shop, colors, wheels);
  // The list is indexed by car number, so it needs more than kStarterCar entries for the starter's
  // own slot to exist.
  ASSERT_GT(shop.CarShopList.size(), static_cast<size_t>(kStarterCar));
  EXPECT_TRUE(shop.CarShopList[kStarterCar]);
  EXPECT_TRUE(shop.CarShopList[1]);
  ASSERT_EQ(colors.ColorMat.size(), 50u);
  for (const auto& m : colors.ColorMat) EXPECT_TRUE(m);
  ASSERT_EQ(wheels.WheelMesh.size(), 250u);
  std::set<long> shapes;
  for (int n = 0; n < wheelsGUI::kWheelCount; ++n) {
    // Ask meshOf first, then compare with the stored slot: the pointers match only if the list
    // holds the very mesh handed out.
    const std::shared_ptr<Mesh> mesh = wheels.meshOf(n);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(wheels.WheelMesh[static_cast<size_t>(n)], mesh) << "a model is made once and kept";
    EXPECT_EQ(mesh->slotCount(), 6u);
    for (const auto& sub : mesh->subMeshes) EXPECT_GT(sub.indexCount, 0u) << mesh->name;
    // A rough fingerprint: index count plus a sum over vertex x and y, rounded to hundredths. One
    // extra triangle alone adds 3, or 300 once scaled. Two different wheels that happen to collide
    // only lower the count of shapes.
    double signature = static_cast<double>(mesh->indices.size());
    for (const Vertex& v : mesh->vertices) signature += v.position.x * 3 + v.position.y * v.position.y;
    shapes.insert(std::lround(signature * 100));
  }
  EXPECT_GT(shapes.size(), 200u) << "the wheels look different from one another";
  GameObject& copy = engine.instantiate(shop.CarShopList[kStarterCar], {1, 2, 3});
  EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
}

// Every template wires what its components look for: started, none says it lacks a reference.
TEST(CatalogueTest, EveryCarTemplateIsFullyWired) {
  Engine engine;
  GameObject& holder = engine.create("MainGame");
  auto& shop = holder.add<carshopGUI>();
  auto& colors = holder.add<colorsGUI>();
  auto& wheels = holder.add<wheelsGUI>();
  fillCarCatalogue(shop, colors, wheels);
  engine.log().setEcho(false);
  for (int n = 1; n <= kCarCount; ++n) {
    GameObject& car = engine.instantiate(shop.CarShopList[static_cast<size_t>(n)],
                                         {static_cast<float>(n) * 10, 0, 0});
    // One frame lets the new car's components start, so their complaints are in the log before it
    // is searched.
    engine.frame(1.0f / 60);
    for (const std::string& line : engine.log().lines())
      ASSERT_EQ(line.find("[wiring]"), std::string::npos) << "car " << n << ": " << line;
    engine.destroy(car);
  }
}

TEST(CatalogueTest, PaintsRangeFromMatteToChrome) {
  // Both start at the failing extreme, so an empty paint list fails the checks below.
  float leastSmooth = 1, mostMetal = 0;
  for (const auto& p : paintMaterials()) {
    leastSmooth = std::min(leastSmooth, p->smoothness);
    mostMetal = std::max(mostMetal, p->metallic);
  }
  EXPECT_LT(leastSmooth, 0.15f);
  EXPECT_GT(mostMetal, 0.9f);
}

}  // namespace
}  // namespace dd
