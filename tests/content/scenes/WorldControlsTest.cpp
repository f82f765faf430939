// The world's driving and walking controls as a player meets them, on the real HUD at the
// window sizes players have.
#include <cmath>
#include <functional>

#include "content/scenes/ScenarioFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/RectTransform.h"
#include "vehicle/CarPhysUpd.h"
#include "world/Game.h"

namespace dd::test {
namespace {

class WorldControlsTest : public ScenarioFixture {
 protected:
  void enterWorld(glm::ivec2 windowSize = {1280, 720}, const std::function<void()>& before = {}) {
    launch("empty", false, windowSize);
    if (before) before();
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

// Out of the car: a full push on the move stick runs at one speed and the view rests level on
// every window; back in, the car is where it was left and the view starts behind it.
TEST_F(WorldControlsTest, WalkingSticksAreTheSameOnEveryWindowAndGettingBackInFacesTheCar) {
  for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    enterWorld(size);
    GameObject* car = e().find("MainCar");
    const glm::vec3 carPos = car->transform().position();
    const float carYaw = car->transform().eulerAngles().y;
    ASSERT_TRUE(tap("ExitCarBut"));
    frames(2);
    GameObject* walker = e().find("PlayerController");
    ASSERT_NE(walker, nullptr);
    EXPECT_NEAR(wrapAngle180(e().find("PlayerCam")->transform().localEulerAngles().x), 0, 0.5f)
        << "the resting view is level";

    const glm::vec2 knob = visibleCenter("Knob");  // the move stick's knob, made first
    e().input().pushPointer(0, PointerAction::Down, knob);
    frames(1);
    e().input().pushPointer(0, PointerAction::Move, knob + glm::vec2(0, 300));
    frames(2);
    const glm::vec3 from = walker->transform().position();
    seconds(1);
    const glm::vec3 moved = walker->transform().position() - from;
    EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 10, 0.5f) << "full deflection runs 10 m/s";
    e().input().pushPointer(0, PointerAction::Up, knob + glm::vec2(0, 300));
    e().input().pushKey("s", true);  // back to the car's side
    seconds(1.2);
    e().input().pushKey("s", false);
    walker->transform().rotate({0, 70, 0}, Space::Self);  // looking away
    frames(5);
    ASSERT_TRUE(tap("ReturnCarBut"));
    frames(1);
    EXPECT_NEAR(wrapAngle180(e().find("CarCameraRig")->transform().eulerAngles().y - carYaw), 0, 0.5f)
        << "the view starts behind the car";
    EXPECT_LT(glm::distance(car->transform().position(), carPos), 0.05f);
    EXPECT_NEAR(wrapAngle180(car->transform().eulerAngles().y - carYaw), 0, 0.2f) << "the car keeps its pose";
  }
}

// The interior view is saved: every car placed for driving starts in it, cabin shown.
TEST_F(WorldControlsTest, ASavedInteriorViewDressesEveryPlacedCar) {
  enterWorld({1280, 720}, [this] { g().CameraType = 0; });
  auto expectInterior = [this](GameObject* car, const char* which) {
    ASSERT_NE(car, nullptr) << which;
    CarPhysUpd* phys = car->get<CarPhysUpd>();
    EXPECT_TRUE(phys->CarInt->activeSelf()) << which << ": the cabin shows";
    EXPECT_FALSE(phys->CarExt->activeSelf()) << which << ": the outside is hidden";
  };
  EXPECT_TRUE(e().find("Camera2"));
  EXPECT_FALSE(e().find("Camera1"));
  GameObject* own = e().find("MainCar");
  expectInterior(own, "the spawned car");

  Game& game = *e().find("GameSC")->get<Game>();
  w().mission_carNum = g().carnum;
  w().MCarSpownPos = own->transform().position() + glm::vec3(0, 0, 12);
  w().MCarSpownRot = own->transform().rotation();
  game.MCarSpown();
  expectInterior(w().mSpownCar.get(), "the mission car");
  own->setActive(false);
  frames(2);
  game.PlayerCarSpownFailedMission();
  expectInterior(own, "the player's car brought back");
}

}  // namespace
}  // namespace dd::test
