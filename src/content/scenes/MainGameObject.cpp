#include "content/scenes/MainGameObject.h"

#include <nlohmann/json.hpp>

#include "content/cars/CarBuilder.h"
#include "engine/core/Engine.h"
#include "menus/suspGUI.h"
#include "state/GameConstants.h"
#include "state/MainGame.h"
#include "state/SaveSystem.h"
#include "state/carshopGUI.h"
#include "state/colorsGUI.h"
#include "state/wheelsGUI.h"
#include "world/RunRecorder.h"
#include "world/ScoreZone.h"
#include "world/onfoot/ChangeCar.h"

namespace dd {

namespace {

// The car templates know the vehicle; the world's parts of a car are added here.
Template withWorldParts(Template base) {
  return [base](Engine& e, const glm::vec3& p, const glm::quat& q) -> GameObject& {
    GameObject& car = base(e, p, q);
    if (GameObject* zone = car.findChild("ScoreZone"))
      if (!zone->get<ScoreZone>()) zone->add<ScoreZone>();
    if (!car.get<ChangeCar>()) car.add<ChangeCar>();
    return car;
  };
}

}  // namespace

GameObject& ensureMainGame(Engine& e) {
  if (GameObject* existing = e.find("MainGame")) return *existing;
  GameObject& o = e.create("MainGame");
  o.add<MainGame>();
  o.add<SaveSystem>();
  auto& shop = o.add<carshopGUI>();
  auto& colors = o.add<colorsGUI>();
  auto& wheels = o.add<wheelsGUI>();
  o.add<suspGUI>();
  fillCarCatalogue(shop, colors, wheels);
  for (Template& t : shop.CarShopList)
    if (t) t = withWorldParts(std::move(t));
  auto& run = o.add<RunRecorder>();
  Ref<RunRecorder> ref(run);
  e.addStateDump("run", [ref]() -> nlohmann::json { return ref ? ref->toJson() : nullptr; });
  // The intro's start screen loads the save. A scene started on its own loads it here, as
  // the way through the intro would have, so that its first save keeps the player's progress.
  if (e.currentSceneIndex() != BuildIndex::Intro) o.get<SaveSystem>()->LoadGame();
  return o;
}

}  // namespace dd
