#include "content/scenes/GameScenes.h"

#include "content/hud/GarageStandIn.h"
#include "content/hud/Screens.h"
#include "content/scenes/AutoplayTaps.h"
#include "content/scenes/IntroOrbit.h"
#include "content/scenes/MainGameObject.h"
#include "content/scenes/SceneKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "state/MainGameState.h"
#include "world/flow/LoadWorldLevel.h"
#include "world/flow/Scene0.h"

namespace dd {

// The intro, loading, garage and help scenes; the world has its own file.

namespace {

constexpr float kShowViewM = 600;  // view distance of the small show scenes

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
  auto& orbit = cam.add<IntroOrbit>();
  orbit.centre = centre;
  orbit.radiusM = radiusM;
  orbit.degPerS = degPerS;
  return cam;
}

void buildIntro(Engine& e) {
  ensureMainGame(e);
  addSun(e, kShowViewM);
  GameObject& movie = e.create("PlayerMovie");
  GameObject& ground = addGroundPlate(e, {0, 0, 0}, 120);
  ground.setParent(&movie);
  if (GameObject* car = showOwnedCar(e, {0, 0.05f, 0}, 30)) car->setParent(&movie);
  showCamera(e, &movie, {0, 0, 0}, 8.5f, 12);
  Scene0& intro = buildIntroOverlay(e, movie);
  Ref<Scene0> ref(intro);
  autoplay(e, [ref] {
    if (ref) ref->endIntro();
  });
}

void buildLoading(Engine& e) {
  ensureMainGame(e);
  buildLoadingOverlay(e, loadingTip(e.random().range(0, loadingTipCount())));
}

void buildGarage(Engine& e) {
  ensureMainGame(e);
  addSun(e, kShowViewM);
  addGroundPlate(e, {0, 0, 0}, 60);
  if (mainGame(e).carnum > 0) showOwnedCar(e, {0, 0.05f, 0}, 150);
  showCamera(e, nullptr, {0, 0, 0}, 7.5f, 8);
  buildGarageOverlay(e);
  autoplay(e, [&e] {
    if (GameObject* ui = e.find("GarageUI")) ui->get<GarageStandIn>()->Play();
  });
}

void buildHelp(Engine& e) {
  ensureMainGame(e);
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

SceneDef introScene() { return scene("intro", buildIntro); }
SceneDef loadingScene() { return scene("loading", buildLoading); }
SceneDef garageScene() { return scene("garage", buildGarage); }
SceneDef helpScene() { return scene("help", buildHelp); }

}  // namespace dd
