// The world's driving and walking controls as a player meets them, on the real HUD at the
// window sizes players have.
#include <cmath>

#include "content/scenes/ScenarioFixture.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace dd::test {
namespace {

class WorldControlsTest : public ScenarioFixture {
 protected:
  void enterWorld(glm::ivec2 windowSize) {
    launch("empty", false, windowSize);
    e().scenes().load(3);
    frames(31);
    ASSERT_NE(e().find("MainCar"), nullptr);
  }
  // The middle of an element as drawn, screen pixels.
  glm::vec2 visibleCenter(const char* name) {
    const auto corners = e().find(name)->get<RectTransform>()->worldCorners();
    return (corners[0] + corners[2]) * 0.5f;
  }
  float visibleRadius(const char* name) {
    const auto corners = e().find(name)->get<RectTransform>()->worldCorners();
    return glm::distance(corners[0], corners[1]) * 0.5f;
  }
};

constexpr glm::ivec2 kWindowSizes[] = {{1280, 720}, {2340, 1080}};

// A finger takes the ring at twelve o'clock and drags to each clock point (six o'clock by way
// of three, so the turn is clockwise): the steering reads the turn around the ring's middle,
// and the ring turns in place.
TEST_F(WorldControlsTest, SteeringPadTurnsAroundItsVisibleCentre) {
  struct ClockPoint {
    const char* name;
    float angleDeg;  // from the centre, 0 right, 90 up
    float steer;
  };
  const ClockPoint points[] = {{"12", 90, 0}, {"3", 0, 0.75f}, {"9", 180, -0.75f}, {"6", -90, 1.5f}};
  for (glm::ivec2 size : kWindowSizes) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    enterWorld(size);
    ASSERT_TRUE(g().steertype) << "the pad is the default steering";
    const glm::vec2 centre = visibleCenter("SteerPad");
    const float r = visibleRadius("SteerPad") * 0.85f;
    auto at = [&](float deg) { return centre + r * glm::vec2(std::cos(glm::radians(deg)), std::sin(glm::radians(deg))); };
    for (const ClockPoint& p : points) {
      e().input().pushPointer(0, PointerAction::Down, at(90));
      frames(1);
      if (p.steer > 1) {
        e().input().pushPointer(0, PointerAction::Move, at(0));
        seconds(0.5);
      }
      e().input().pushPointer(0, PointerAction::Move, at(p.angleDeg));
      seconds(0.5);
      EXPECT_NEAR(g().steerside, p.steer, 0.02) << p.name << " o'clock";
      const glm::vec2 turned = visibleCenter("SteerPad");
      EXPECT_LT(glm::distance(turned, centre), 1.0f) << p.name << " o'clock: the ring stays in place";
      e().input().pushPointer(0, PointerAction::Up, at(p.angleDeg));
      seconds(0.6);
      EXPECT_EQ(g().steerside, 0) << "released, it swings back upright";
    }
  }
}

}  // namespace
}  // namespace dd::test
