/*
 * Builds two scenes, each showing one menu panel over the owned car. Both call backdrop(), which
 * sets up the shared state, settings, light, ground, car and camera, then hands back a
 * canvas-filling panel that the scene renames and fills.
 */
#include "content/scenes/MenuTestScenes.h"

#include "content/scenes/MainGameObject.h"
#include "content/scenes/SceneKit.h"
#include "content/settings/InboxPanel.h"
#include "content/settings/SettingsPanel.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuild.h"
#include "menus/settingsGUI.h"

namespace dd {

namespace {

constexpr float kViewM = 300;

GameObject& backdrop(Engine& e) {
  // Comes first because showOwnedCar() below takes its car from the MainGame object and shows
  // nothing without it.
  ensureMainGame(e);
  e.create("Settings").add<settingsGUI>();
  addSun(e, kViewM);
  addGroundPlate(e, {0, 0, 0}, 40);
  showOwnedCar(e, {0, 0.05f, 0}, 140);
  GameObject& eye = e.create("MenuCamera");
  eye.transform().setPosition({5, 2.2f, -6});
  eye.transform().lookAt({0, 0.6f, 0});
  eye.add<Camera>().farClip = kViewM;
  GameObject& canvas = makeCanvas(e, "MenuTestUI");
  return makeUiObject(canvas, "Panel", uiFill());
}

SceneDef named(const char* name, void (*build)(Engine&)) {
  SceneDef def;
  def.name = name;
  def.build = [build](Engine& e, std::any&) { build(e); };
  return def;
}

}  // namespace

SceneDef settingsTestScene() {
  return named("settings", [](Engine& e) {
    GameObject& panel = backdrop(e);
    panel.setName("SettingsMenu");
    // The close callback can run after this function has returned, so it holds a copied pointer;
    // closing hides the panel and does not destroy it.
    GameObject* shown = &panel;
    fillSettingsMenu(panel, [shown] { shown->setActive(false); });
  });
}

SceneDef inboxTestScene() {
  return named("inbox", [](Engine& e) {
    GameObject& panel = backdrop(e);
    panel.setName("MessageMenu");
    GameObject* shown = &panel;
    fillMessageMenu(panel, e.create("MAINMENU"), e.options().dev, [shown] { shown->setActive(false); });
  });
}

}  // namespace dd
