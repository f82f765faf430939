#include "content/scenes/GameScenes.h"

#include <filesystem>

#include "content/atmosphere/Atmosphere.h"
#include "content/garage/GarageMenus.h"
#include "content/garage/GarageWorkshop.h"
#include "events/accountGUI.h"
#include "content/hud/Screens.h"
#include "content/scenes/AutoplayTaps.h"
#include "content/city/Autopilot.h"
#include "content/city/CityData.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityScene.h"
#include "content/scenes/CityObjects.h"
#include "content/scenes/IntroFlight.h"
#include "content/scenes/ShowOrbit.h"
#include "content/scenes/MainGameObject.h"
#include "content/scenes/SceneKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "menus/MenuRequests.h"
#include "menus/QualityProbe.h"
#include "menus/mainGUI.h"
#include "menus/settingsGUI.h"
#include "state/MainGameState.h"
#include "state/SaveSystem.h"
#include "world/flow/LoadWorldLevel.h"
#include "world/flow/Scene0.h"

namespace dd {

// The intro, loading, garage and help scenes; the world has its own file.

namespace {

constexpr float kShowViewM = 600;  // view distance of the small show scenes
constexpr float kFlightViewM = 1400;  // the intro flight's view distance

// The intro flies over the same city the world is: its geometry and a road to follow.
struct IntroData {
  city::PreparedCity city;
  std::vector<glm::vec3> flightPath;
};

std::any prepareIntro() {
  auto d = std::make_shared<IntroData>();
  d->city = city::sharedCity(kCitySeed);
  const city::CityData& c = *d->city.data;
  d->flightPath = city::RoutePlanner(c.roads).plan(c.spawn.position, c.destinations[1].position);
  return d;
}

// --autopilot: the scene's tap, done for the player.
void autoplay(Engine& e, std::function<void()> tap) {
  if (!e.options().autopilot) return;
  e.create("Autoplay").add<AutoplayTaps>().tap = std::move(tap);
}

GameObject& showCamera(Engine& e, GameObject* parent, glm::vec3 centre, float radiusM, float degPerS) {
  GameObject& cam = e.create("ShowCamera", parent);
  auto& c = cam.add<Camera>();
  c.fieldOfView = 45;
  c.farClip = kShowViewM;
  cam.add<AudioListener>();
  auto& orbit = cam.add<ShowOrbit>();
  orbit.centre = centre;
  orbit.radiusM = radiusM;
  orbit.degPerS = degPerS;
  return cam;
}

// The very first start of a windowed game, before any save exists, finds the preset this
// machine can draw smoothly while the intro plays.
void probeQualityOnFirstStart(Engine& e) {
  if (e.options().headless) return;
  std::error_code ec;
  for (const char* name : {SaveSystem::kFileName, SaveSystem::kBackupFileName})
    if (std::filesystem::exists(e.dataFolder().file(name), ec)) return;
  e.create("QualityProbe").add<QualityProbe>();
}

void buildIntro(Engine& e, std::any& prepared) {
  ensureMainGame(e);
  probeQualityOnFirstStart(e);
  GameObject& movie = e.create("PlayerMovie");
  auto* held = std::any_cast<std::shared_ptr<IntroData>>(&prepared);
  std::shared_ptr<IntroData> d = held && *held ? *held : std::any_cast<std::shared_ptr<IntroData>>(prepareIntro());
  city::CityObjects objects = buildGameCity(e, *d->city.data, *d->city.meshes, false, kFlightViewM);
  objects.root->setParent(&movie);
  GameObject& cam = e.create("FlightCamera", &movie);
  auto& c = cam.add<Camera>();
  c.fieldOfView = 55;
  c.farClip = kFlightViewM;
  cam.add<AudioListener>();
  cam.add<IntroFlight>().path = d->flightPath;
  Scene0& intro = buildIntroOverlay(e, movie);
  Ref<Scene0> ref(intro);
  autoplay(e, [ref] {
    if (ref) ref->endIntro();
  });
}

// The stored graphics preset, volumes and occlusion, applied as a scene starts.
void applySettings(Engine& e) { e.create("Settings").add<settingsGUI>(); }

void buildLoading(Engine& e) {
  ensureMainGame(e);
  applySettings(e);
  buildLoadingOverlay(e, loadingTipKey(e.random().range(0, loadingTipCount())));
}

void buildGarage(Engine& e) {
  ensureMainGame(e);
  applySettings(e);
  GarageSet set = buildGarageSet(e);
  set.city = [] { return city::sharedCity(kCitySeed); };
  buildGarageMenus(e, set);
  // The account panel's daily check: the garage opening on a new day frees zones and radars.
  if (GameObject* account = e.find("MAINMENU")) account->add<accountGUI>();
  buildMusic(e);
  // It hangs in the workshop, so it goes with it while the shop is shown.
  buildWallClock(e, set.clockAt, set.clockYawDeg).setParent(set.workshop);
  autoplay(e, [&e] {
    if (GameObject* menu = e.find("MAINMENU")) menu->get<mainGUI>()->OpenMenu(menu::kPlay);
  });
}

void buildHelp(Engine& e) {
  ensureMainGame(e);
  applySettings(e);
  addSun(e, kShowViewM);
  addGroundPlate(e, {0, 0, 0}, 60);
  showOwnedCar(e, {0, 0.05f, 0}, 0);
  showCamera(e, nullptr, {0, 0, 0}, 10, 6);
  buildHelpOverlay(e);
  autoplay(e, [&e] {
    if (GameObject* skip = e.find("SkipBut")) skip->get<LoadWorldLevel>()->LoadWorldSceneBut();
  });
}

SceneDef scene(const char* name, void (*build)(Engine&)) {
  SceneDef def;
  def.name = name;
  def.build = [build](Engine& e, std::any&) { build(e); };
  return def;
}

}  // namespace

SceneDef introScene() {
  SceneDef def;
  def.name = "intro";
  def.prepare = prepareIntro;
  def.build = buildIntro;
  return def;
}
SceneDef loadingScene() { return scene("loading", buildLoading); }
SceneDef garageScene() { return scene("garage", buildGarage); }
SceneDef helpScene() { return scene("help", buildHelp); }

}  // namespace dd
