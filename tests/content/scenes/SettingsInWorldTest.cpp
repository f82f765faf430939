// What the settings and the ambience do in the real world scene, headless.
#include "content/scenes/ScenarioFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace dd::test {
namespace {

class SettingsInWorld : public ScenarioFixture {
 protected:
  // Bottom-left corner and width of a HUD element, screen pixels.
  std::pair<glm::vec2, float> footprint(const char* name) {
    GameObject* o = e().find(name);
    if (!o || !o->get<RectTransform>()) return {glm::vec2(-1), -1};
    const auto c = o->get<RectTransform>()->worldCorners();
    return {c[0], c[2].x - c[0].x};
  }
};

// The steering size scales the pad and the buttons from their bottom-left corners; a stored
// size beyond the slider's range is used at the range's end.
TEST_F(SettingsInWorld, TheSteeringSizeScalesThePadAndButtonsInTheirCorner) {
  std::pair<glm::vec2, float> normal[2], shown[2];
  for (float size : {1.0f, 1.5f, 9.0f}) {
    launch("3");
    g().steersize = size;
    frames(2);
    auto& now = size == 1.0f ? normal : shown;
    now[0] = footprint("SteerPad");
    g().steertype = false;
    frames(1);
    now[1] = footprint("SteerLeft");
    if (size == 1.0f) continue;
    const float used = size > 1.6f ? 1.6f : size;
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(shown[i].second, normal[i].second * used, 1.0f) << "size " << size << " control " << i;
      EXPECT_NEAR(glm::distance(shown[i].first, normal[i].first * (i == 1 ? used : 1.0f)), 0, 1.5f)
          << "size " << size << " control " << i << ": the pad keeps its corner, the buttons scale from the screen's";
    }
  }
}

TEST_F(SettingsInWorld, TheFilmingSceneHidesTheHudAndFliesItsOwnCamera) {
  launch("film");
  frames(3);
  GameObject* hud = e().find("GAMEGUI");
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->get<Canvas>()->enabled());
  ASSERT_NE(e().find("FilmCamera"), nullptr);
  EXPECT_TRUE(e().find("FilmCamera")->get<Camera>()->enabled());
  EXPECT_NE(e().find("Autopilot"), nullptr);
}

}  // namespace
}  // namespace dd::test
