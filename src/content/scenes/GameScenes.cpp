#include "content/scenes/GameScenes.h"

#include "content/hud/Screens.h"
#include "content/scenes/IntroOrbit.h"
#include "content/scenes/MainGameObject.h"
#include "content/scenes/SceneKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "state/MainGameState.h"

namespace dd {

// The intro, loading, garage and help scenes; the world has its own file.

namespace {

constexpr float kShowViewM = 600;  // view distance of the small show scenes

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
  buildIntroOverlay(e, movie);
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
}

void buildHelp(Engine& e) {
  ensureMainGame(e);
  addSun(e, kShowViewM);
  addGroundPlate(e, {0, 0, 0}, 60);
  showOwnedCar(e, {0, 0.05f, 0}, 0);
  showCamera(e, nullptr, {0, 0, 0}, 10, 6);
  buildHelpOverlay(e);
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
