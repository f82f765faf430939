// The world's driving and walking controls as a player meets them, on the real HUD at the
// window sizes players have.
#include <cmath>
#include <functional>

#include "content/scenes/ScenarioFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/Texts.h"
#include "world/hud/CarReset.h"
#include "world/hud/GameGUI.h"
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

// The keys do what the buttons do, and the on-screen controls show them.
TEST_F(WorldControlsTest, KeysDriveSwitchViewsPauseOpenTheMapAndGetOutAndIn) {
  enterWorld();
  GameObject* car = e().find("MainCar");
  auto glow = [this](const char* pedal) { return e().find(pedal)->findChild("Highlight")->get<Image>()->alpha(); };
  const glm::vec3 start = car->transform().position();
  e().input().pushKey("up", true);
  seconds(1.5);
  EXPECT_GT(glow("Throttle"), 0.9f) << "the gas pedal lights with the key";
  e().input().pushKey("up", false);
  EXPECT_GT(glm::distance(car->transform().position(), start), 2) << "the up arrow drives like w";
  e().input().pushKey("down", true);
  e().input().pushKey("left", true);
  seconds(0.5);
  EXPECT_GT(glow("Brake"), 0.9f);
  const float ringTurn = wrapAngle180(e().find("SteerPad")->transform().localEulerAngles().z);
  EXPECT_GT(ringTurn, 60) << "the ring turns left (counter-clockwise) with the key";
  EXPECT_EQ(g().steerside, 0) << "the keys steer by their own rule, not through the ring";
  e().input().pushKey("left", false);
  e().input().pushKey("down", false);
  e().input().pushKey("space", true);  // the handbrake holds it without backing off
  for (int i = 0; i < 600 && !e().find("ExitCarBut"); ++i) frames(1);
  e().input().pushKey("space", false);
  EXPECT_NEAR(wrapAngle180(e().find("SteerPad")->transform().localEulerAngles().z), 0, 1e-3);
  EXPECT_LT(glow("Brake"), 0.1f);

  auto press = [this](const char* key) {
    e().input().pushKey(key, true);
    frames(1);
    e().input().pushKey(key, false);
    frames(1);
  };
  for (int view : {2, 0, 1}) {
    press("c");
    EXPECT_EQ(g().CameraType, view);
    EXPECT_EQ(e().find("Camera2") != nullptr, view == 0) << view;
    EXPECT_EQ(car->get<CarPhysUpd>()->CarInt->activeSelf(), view == 0) << view;
  }
  press("escape");
  EXPECT_EQ(g().pauseOn, 1);
  EXPECT_EQ(e().time().timeScale(), 0);
  press("escape");
  EXPECT_EQ(g().pauseOn, 0);
  press("m");
  EXPECT_TRUE(e().find("FullMap"));
  EXPECT_FALSE(e().find("MainGUI"));
  press("m");
  EXPECT_FALSE(e().find("FullMap"));
  EXPECT_TRUE(e().find("MainGUI"));

  ASSERT_TRUE(e().find("ExitCarBut")) << "the car stands still";
  press("f");
  EXPECT_TRUE(g().CameraPlayer) << "F gets out";
  EXPECT_TRUE(e().find("PauseBut") && e().find("MapBut")) << "on foot the pause and map buttons stay";
  press("escape");
  EXPECT_EQ(g().pauseOn, 1);
  press("escape");
  EXPECT_TRUE(e().find("PlayerGUI")) << "resumed on foot, the walking controls are back";
  EXPECT_FALSE(e().find("MainGUI")) << "and the driving panel stays away";
  frames(10);
  press("f");
  EXPECT_FALSE(g().CameraPlayer) << "F gets back in beside the car";
  EXPECT_TRUE(e().find("MainGUI"));
}

// A car stuck off the road goes back onto the nearest lane, facing along it, at rest; not
// while a delivery closes.
TEST_F(WorldControlsTest, ResetPutsTheCarOnTheNearestLaneAtRest) {
  enterWorld();
  GameObject* car = e().find("MainCar");
  auto* reset = e().find("GAMEGUI")->get<CarReset>();
  ASSERT_TRUE(reset && reset->nearestLane);
  const glm::vec3 stuck = car->transform().position() + glm::vec3(9, 0.2f, 4);
  car->transform().setPositionAndRotation(stuck, eulerToQuat({0, 75, 20}));
  frames(2);
  glm::vec3 lane, forward;
  ASSERT_TRUE(reset->nearestLane(car->transform().position(), lane, forward));
  e().input().pushKey("r", true);
  frames(1);
  e().input().pushKey("r", false);
  seconds(2);
  const glm::vec3 p = car->transform().position();
  EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(lane.x, lane.z)), 0.3f);
  const float laneYaw = glm::degrees(std::atan2(forward.x, forward.z));
  EXPECT_NEAR(wrapAngle180(car->transform().eulerAngles().y - laneYaw), 0, 2);
  EXPECT_NEAR(wrapAngle180(car->transform().eulerAngles().z), 0, 2) << "upright";
  EXPECT_LT(g().carSpeed, 0.5f) << "at rest";

  // The closing of a delivery: the destination pushed the clock past its end.
  GameGUI& gui = *e().find("GAMEGUI")->get<GameGUI>();
  w().missionPreStart = 2;
  gui.missionTime = 60;
  gui.mainTimer = 150;
  car->transform().setPositionAndRotation(stuck, eulerToQuat({0, 75, 0}));
  frames(1);
  EXPECT_FALSE(reset->Reset());
  EXPECT_LT(glm::distance(car->transform().position(), stuck), 0.5f);

  // From the pause panel it resets and resumes.
  w().missionPreStart = 0;
  ASSERT_TRUE(tap("PauseBut"));
  ASSERT_TRUE(tap("ResetCarBut"));
  EXPECT_EQ(g().pauseOn, 0);
  seconds(1);
  const glm::vec3 q = car->transform().position();
  EXPECT_LT(glm::distance(glm::vec2(q.x, q.z), glm::vec2(lane.x, lane.z)), 0.3f);
}

// The full map opens on the car and zooms around it; a drag pans it. The minimap's car is an
// arrow along its heading.
TEST_F(WorldControlsTest, FullMapZoomsAroundTheCarAndPansAndTheMinimapShowsTheHeading) {
  enterWorld();
  const float yaw = e().find("MainCar")->transform().eulerAngles().y;
  EXPECT_NEAR(wrapAngle180(e().find("CarArrow")->transform().localEulerAngles().z - (90 - yaw)), 0, 0.5f);
  ASSERT_TRUE(tap("MapBut"));
  ASSERT_TRUE(tap("MapPlus"));
  ASSERT_TRUE(tap("MapPlus"));
  EXPECT_NEAR(e().find("MapContent")->transform().localScale().x, 3, 1e-5);
  const glm::vec2 middle = visibleCenter("MapViewport");
  EXPECT_LT(glm::distance(visibleCenter("CarMarker"), middle), 1.5f) << "zoomed on the car";
  e().input().pushPointer(0, PointerAction::Down, middle + glm::vec2(-300, 100));
  frames(1);
  e().input().pushPointer(0, PointerAction::Move, middle + glm::vec2(-100, 0));
  frames(2);
  e().input().pushPointer(0, PointerAction::Up, middle + glm::vec2(-100, 0));
  frames(2);
  EXPECT_LT(glm::distance(visibleCenter("CarMarker"), middle + glm::vec2(200, -100)), 1.5f) << "dragged along";
  ASSERT_TRUE(tap("MapMinus"));
  EXPECT_LT(glm::distance(visibleCenter("CarMarker"), middle + glm::vec2(200, -100)), 1.5f)
      << "zooming keeps the car where it is";
}

TEST_F(WorldControlsTest, TheScoreHasItsLabel) {
  enterWorld();
  GameObject* caption = e().find("ScoreCaption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->get<Text>()->text, tr(e(), "hud.score"));
}

TEST_F(WorldControlsTest, AnyKeySkipsTheIntro) {
  launch("0");
  frames(5);
  EXPECT_TRUE(e().find("MovieTap"));
  e().input().pushKey("x", true);
  frames(2);
  EXPECT_FALSE(e().find("MovieTap"));
  EXPECT_TRUE(e().find("StartScreen"));
}

}  // namespace
}  // namespace dd::test
