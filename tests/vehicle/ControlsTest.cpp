#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "state/MainGameState.h"
#include "vehicle/AxisButtons.h"
#include "vehicle/AxisSteerPad.h"

namespace dd {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ControlsTest : public ::testing::Test {
 protected:
  AxisButtons& button(int type) {
    GameObject& o = engine.create("Button" + std::to_string(type));
    Image& glow = o.add<Image>();
    glow.color.a = 0;
    auto& b = o.add<AxisButtons>();
    b.typeAxis = type;
    b.button_anim = &glow;
    return b;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  Engine engine;
  MainGameState& g = mainGame(engine);
  PointerEventData tap;
};

TEST_F(ControlsTest, ButtonsSetAndReleaseTheirField) {
  struct Case {
    int type;
    bool MainGameState::*field;
  };
  for (Case c : {Case{AxisButtons::kThrottle, &MainGameState::accel},
                 Case{AxisButtons::kBrake, &MainGameState::brake},
                 Case{AxisButtons::kHandbrake, &MainGameState::handbrake}}) {
    AxisButtons& b = button(c.type);
    b.onPointerDown(tap);
    EXPECT_TRUE(g.*c.field) << c.type;
    EXPECT_TRUE(b.pressed);
    b.onPointerUp(tap);
    EXPECT_FALSE(g.*c.field) << c.type;
    EXPECT_FALSE(b.pressed);
  }
  AxisButtons& other = button(7);
  other.onPointerDown(tap);
  EXPECT_FALSE(g.accel || g.brake || g.handbrake);
  EXPECT_EQ(g.steerside, 0);
  EXPECT_TRUE(other.pressed);
}

TEST_F(ControlsTest, SteeringButtonsLastPressWinsAndReleaseLeavesAHundredth) {
  AxisButtons& left = button(AxisButtons::kSteerLeft);
  AxisButtons& right = button(AxisButtons::kSteerRight);
  left.onPointerDown(tap);
  EXPECT_EQ(g.steerside, -1);
  right.onPointerDown(tap);
  EXPECT_EQ(g.steerside, 1);
  // Letting go of left while right is still held overrides right.
  left.onPointerUp(tap);
  EXPECT_FLOAT_EQ(g.steerside, -0.01f);
  right.onPointerUp(tap);
  EXPECT_FLOAT_EQ(g.steerside, 0.01f);
}

TEST_F(ControlsTest, HighlightFadesInFastAndOutSlower) {
  AxisButtons& b = button(AxisButtons::kThrottle);
  frames(1);
  b.onPointerDown(tap);
  frames(1);
  EXPECT_NEAR(b.button_anim->alpha(), 15 * kFrame, 1e-4);
  frames(30);
  EXPECT_NEAR(b.button_anim->alpha(), 1, 1e-3);
  const float held = b.button_anim->alpha();
  b.onPointerUp(tap);
  frames(1);
  EXPECT_NEAR(b.button_anim->alpha(), held * (1 - 10 * kFrame), 1e-5);
  EXPECT_FLOAT_EQ(b.button_anim->color.r, 1);  // only the opacity changes
}

class SteerPadTest : public ControlsTest {
 protected:
  void SetUp() override {
    GameObject& o = engine.create("SteerPad");
    o.transform().setPosition({500, 300, 0});
    pad = &o.add<AxisSteerPad>();
    frames(1);
  }
  // Drags to the direction `deg` (0 right, 90 up) from the pad's centre.
  void dragToward(float deg) {
    PointerEventData e;
    e.position = glm::vec2(500, 300) + 150.0f * glm::vec2(std::cos(glm::radians(deg)),
                                                         std::sin(glm::radians(deg)));
    pad->onDrag(e);
  }
  AxisSteerPad* pad = nullptr;
};

TEST_F(SteerPadTest, QuarterTurnClockwiseIsThreeQuartersOfFullLock) {
  dragToward(0);  // to the right: a quarter turn clockwise
  frames(30);
  EXPECT_NEAR(pad->f_angle3, 90, 0.01);
  EXPECT_NEAR(g.steerside, 0.75f, 1e-4);
}

TEST_F(SteerPadTest, HalfTurnEitherWayGivesAboutOneAndAHalf) {
  // Clockwise round to straight down, in steps so that the pad follows the short way.
  for (float deg : {0.0f, -60.0f, -90.0f}) {
    dragToward(deg);
    frames(20);
  }
  EXPECT_NEAR(g.steerside, 1.5f, 1e-3);
  pad->onPointerUp(tap);
  frames(40);
  EXPECT_EQ(g.steerside, 0);
  // Counter-clockwise to just short of straight down.
  for (float deg : {180.0f, 240.0f, 269.0f}) {
    dragToward(deg);
    frames(20);
  }
  EXPECT_NEAR(g.steerside, -179.0f / 120.0f, 1e-3);
  EXPECT_GT(g.steerside, -1.5f);
}

TEST_F(SteerPadTest, TurnsAtMostFiveHundredDegreesPerSecond) {
  dragToward(0);
  frames(1);
  EXPECT_NEAR(pad->f_angle3, 500 * kFrame, 0.01);  // the pointer is at 90, the pad lags
  frames(5);
  EXPECT_NEAR(pad->f_angle3, 6 * 500 * kFrame, 0.05);
  frames(5);
  EXPECT_NEAR(pad->f_angle3, 90, 0.01);  // lands exactly once close enough
}

TEST_F(SteerPadTest, ReleaseSwingsBackUprightToExactlyZero) {
  dragToward(0);
  frames(30);
  pad->onPointerUp(tap);
  EXPECT_EQ(pad->angle, 0);
  frames(1);
  EXPECT_GT(g.steerside, 0);  // still on its way back
  frames(30);
  EXPECT_EQ(g.steerside, 0);
}

// A layout may put the pad's pivot anywhere: the turn is still read around the ring's middle.
TEST_F(ControlsTest, PadWithItsPivotAtACornerSteersAroundItsMiddle) {
  GameObject& canvas = makeCanvas(engine, "Overlay");
  Image& ring = makeImage(canvas, "Pad", uiAt({0, 0}, {60, 50}, {340, 340}), {1, 1, 1, 1}, ImageShape::Ring);
  auto& pad = ring.gameObject().add<AxisSteerPad>();
  frames(1);
  const auto corners = ring.gameObject().get<RectTransform>()->worldCorners();
  const glm::vec2 middle = (corners[0] + corners[2]) * 0.5f;
  PointerEventData e;
  e.position = middle + glm::vec2(-120, 0);  // nine o'clock
  pad.onDrag(e);
  frames(30);
  EXPECT_NEAR(g.steerside, -0.75f, 1e-3);
}

}  // namespace
}  // namespace dd
