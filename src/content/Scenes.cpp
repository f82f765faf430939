/*
 * Fills the engine's scene manager and lists the test scene names for messages. Game scenes are
 * registered under BuildIndex values and test scenes by name, with the city and mission ones
 * arriving as groups. The name list is kept by hand apart from the registrations, so adding or
 * renaming a test scene means changing both.
 */
#include "content/Scenes.h"

#include "content/city/CityTestScenes.h"
#include "content/demo/DemoScene.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/MenuTestScenes.h"
#include "content/scenes/MissionStage.h"
#include "content/track/TrackScene.h"
#include "content/uitest/UiTestScene.h"
#include "engine/core/Engine.h"
#include "state/GameConstants.h"

namespace dd {

namespace {
// Test scenes, reached with --scene NAME.
const char* const kNamedScenes[] = {"empty",          "demo",          "uitest",          "track",
                                     "city",           "city-boulevard", "city-ring",      "city-port",
                                     "city-highway",   "city-roofs",     "film",           "settings",
                                     "inbox",          "missions-car",   "missions-rare",  "missions-device",
                                     "missions-result", "missions-garage"};
}  // namespace

void registerScenes(Engine& engine) {
  SceneManager& scenes = engine.scenes();
  scenes.add(BuildIndex::Intro, introScene());
  scenes.add(BuildIndex::Loading, loadingScene());
  scenes.add(BuildIndex::Garage, garageScene());
  scenes.add(BuildIndex::World, worldScene());
  scenes.add(BuildIndex::Help, helpScene());
  // The builder creates nothing, which leaves a bare scene.
  scenes.addNamed({"empty", nullptr, [](Engine&, std::any&) {}});
  scenes.addNamed(uiTestScene());
  scenes.addNamed(demoScene());
  scenes.addNamed(trackScene());
  scenes.addNamed(filmScene());
  scenes.addNamed(settingsTestScene());
  scenes.addNamed(inboxTestScene());
  // Each definition is moved from here, so it must not be read again after its turn.
  for (SceneDef& def : city::cityTestScenes()) scenes.addNamed(std::move(def));
  for (SceneDef& def : missionTestScenes()) scenes.addNamed(std::move(def));
}

std::string namedSceneList(Engine&) {
  std::string out;
  // The separator goes before every name but the first, giving "empty, demo, uitest" and so on.
  for (const char* n : kNamedScenes) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

}  // namespace dd
