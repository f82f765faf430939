#include "content/Scenes.h"

#include "content/demo/DemoScene.h"
#include "content/scenes/PlaceholderScene.h"
#include "content/track/TrackScene.h"
#include "content/uitest/UiTestScene.h"
#include "engine/core/Engine.h"

namespace dd {

namespace {
// Test scenes, reached with --scene NAME.
const char* const kNamedScenes[] = {"empty", "demo", "uitest", "track"};
}  // namespace

void registerScenes(Engine& engine) {
  SceneManager& scenes = engine.scenes();
  for (int index = 0; index < 5; ++index) scenes.add(index, placeholderScene(index));
  scenes.addNamed({"empty", nullptr, [](Engine&, std::any&) {}});
  scenes.addNamed(uiTestScene());
  scenes.addNamed(demoScene());
  scenes.addNamed(trackScene());
}

std::string namedSceneList(Engine&) {
  std::string out;
  for (const char* n : kNamedScenes) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

}  // namespace dd
