/*
 * Replays a timed script of pointer events against the "uitest" scene in a headless app, then
 * reads the results from the engine's state dump and from the text on screen. The script's times
 * count in seconds and its positions in window pixels, so both the window size and the frame step
 * must stay in line with it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/InputScript.h"
#include "engine/ui/Text.h"

namespace dd {
namespace {

// Window pixels of a 1280x720 headless run: two thirds of the reference layout.
const char* const kScript = R"(
# Start, twice: the button's centre is (220, 735) in reference pixels
0.10 pointer 0 down 146.7 490
0.15 pointer 0 up 146.7 490
0.30 pointer 0 down 146.7 490
0.35 pointer 0 up 146.7 490
# the stake slider, pressed at a quarter and dragged to three quarters
0.50 pointer 0 down 200 370
0.60 pointer 0 move 300 370
0.70 pointer 0 move 480 370
0.80 pointer 0 up 480 370
# a finger on the "high" quality toggle
1.00 pointer 1 down 516.7 270
1.05 pointer 1 up 516.7 270
# the car list dragged up by 400 reference pixels
1.20 pointer 0 down 966.7 200
1.30 pointer 0 move 966.7 300
1.40 pointer 0 move 966.7 466.7
1.45 pointer 0 up 966.7 466.7
# a tap on a row while the list still coasts: it stops and the row is chosen
1.55 pointer 0 down 966.7 400
1.60 pointer 0 up 966.7 400
)";

TEST(UiTestScene, ReplayedPointerEventsWorkTheControls) {
  LaunchOptions o;
  o.headless = true;
  o.scene = "uitest";
  App app(o);
  std::string error;
  ASSERT_TRUE(app.init(error)) << error;
  auto script = InputScript::parse(kScript, error);
  ASSERT_TRUE(script) << error;
  Engine& engine = app.engine();
  for (int i = 0; i < 120; ++i) {
    // The script gets the time the coming frame will reach, so events due by then arrive before it
    // runs. The 120 frames cover 2 s; the last event is at 1.60.
    script->feed(engine, engine.time().unscaledTime() + 1 / 60.0);
    engine.frame(1 / 60.f);
  }
  nlohmann::json ui = engine.dumpState()["uitest"];
  EXPECT_EQ(ui["clicks"], 2);
  EXPECT_NEAR(ui["stake"].get<float>(), 750000, 1);
  EXPECT_EQ(ui["quality"], "QualityHigh");
  // The drag covers 266.7 window pixels, 400 in the reference layout; 350 leaves some slack.
  EXPECT_GT(ui["scrollOffset"].get<float>(), 350);
  std::string car = ui["selectedCar"];
  EXPECT_EQ(car.rfind("Машина №", 0), 0u) << "the tapped row: " << car;
  EXPECT_NE(car, "Машина №5") << "not the row the drag began on";

  GameObject* stake = engine.find("StakeText");
  ASSERT_TRUE(stake);
  EXPECT_EQ(stake->get<Text>()->text, "Ставка: 750,000 $");
  EXPECT_EQ(engine.find("ClicksText")->get<Text>()->text, "Нажатий: 2");
}

}  // namespace
}  // namespace dd
