/*
 * Checks what happens outside the car: the two joysticks, walking on physics ground, keyboard
 * movement, and the switch between driving and walking. The joystick tests build a canvas, send
 * pointer events and read the knob, and the knob's position in turn drives walking speed, camera
 * pitch and turning. WalkTest adds a physics world and a floor for a real CharacterController. The
 * remaining tests flip the shared CameraPlayer flag, or click the buttons that do, and look at
 * which objects and components are left active.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "vehicle/CarPhysUpd.h"
#include "vehicle/cameraResetPLGUI.h"
#include "world/WorldFixture.h"
#include "world/onfoot/AxisFPS.h"
#include "world/onfoot/AxisFPSMove.h"
#include "world/onfoot/CarEnterBut.h"
#include "world/onfoot/CarReturnBut.h"
#include "world/onfoot/CarReturnZone.h"
#include "world/onfoot/CarSponer.h"
#include "world/onfoot/ChangeCar.h"
#include "world/onfoot/PlayerMover.h"

namespace dd::test {
namespace {

class OnFootTest : public WorldFixture {
 protected:
  // A joystick on a screen overlay: background at (300, 300), knob at its centre.
  template <class T>
  T& joystick() {
    // The background's corner is at 200 and its side is 200, which puts the centre at 300. The
    // knob is anchored to that centre, so its local position is its offset from rest. Every call
    // makes a canvas of its own.
    GameObject& canvas = makeCanvas(e(), "Overlay");
    GameObject& bg = makeUiObject(canvas, "JoyBG", uiAt({0, 0}, {200, 200}, {200, 200}));
    GameObject& knob = makeUiObject(bg, "Knob", uiAt({0.5f, 0.5f}, {0, 0}, {80, 80}));
    T& j = bg.add<T>();
    j.JoyDir = knob.get<RectTransform>();
    j.joyRadius = 100;
    return j;
  }
  PointerEventData at(glm::vec2 p) {
    PointerEventData d;
    d.position = p;
    return d;
  }
};

TEST_F(OnFootTest, KnobStopsAtItsRadiusInTheFingersDirection) {
  // At this window size a layout unit is one pixel, so drags and the knob's radius can be compared
  // directly.
  e().shared<Screen>() = {1920, 1080};
  auto& j = joystick<AxisFPSMove>();
  glm::vec2 rest = j.JoyDir->worldPosition();
  j.onPointerDown(at(rest));
  EXPECT_EQ(j.JoyTouchPos, rest);
  // (180, 240) has the direction (0.6, 0.8), so the knob is held at (60, 80), 100 from rest, while
  // joyVector keeps unit length.
  j.onDrag(at(rest + glm::vec2(180, 240)));  // 300 away
  EXPECT_NEAR(glm::length(j.joyVector), 1, 1e-5);
  EXPECT_NEAR(glm::distance(j.JoyDir->worldPosition(), rest), 100, 1e-3);
  EXPECT_NEAR(j.joyVector.x, 0.6f, 1e-5);
  j.onPointerUp(at(rest));
  EXPECT_EQ(j.joyVector, glm::vec2(0));
  EXPECT_EQ(j.JoyDir->transform().localPosition(), glm::vec3(0));
}

// The same drag on a smaller window is a longer reach in layout units: the knob stops at the
// same offset, so walking speed and the resting view do not change with the window.
TEST_F(OnFootTest, KnobReachAndLookPitchAreInLayoutUnitsOnEveryWindow) {
  for (Screen screen : {Screen{1920, 1080}, Screen{1280, 720}}) {
    SCOPED_TRACE(screen.width);
    e().shared<Screen>() = screen;
    auto& move = joystick<AxisFPSMove>();
    glm::vec2 rest = move.JoyDir->worldPosition();
    move.onPointerDown(at(rest));
    // On the smaller window a layout unit is two thirds of a pixel, so 400 pixels are 600 units
    // there and 400 on the larger one. Both lie beyond the radius and must end at 100.
    move.onDrag(at(rest + glm::vec2(0, 400)));
    EXPECT_NEAR(move.knobLocal().y, 100, 1e-3) << "full reach is joyRadius layout units";
    auto& look = joystick<AxisFPS>();
    GameObject& cam = e().create("Cam");
    look.PlayerCamera = cam;
    frames(1);
    EXPECT_NEAR(wrapAngle180(cam.transform().localEulerAngles().x), 300.0f / -9 + 27, 1e-3)
        << "the knob rests 300 layout units up";
  }
}

TEST_F(OnFootTest, TouchWithoutMoveGivesNoDirection) {
  e().shared<Screen>() = {1920, 1080};
  auto& j = joystick<AxisFPS>();
  glm::vec2 rest = j.JoyDir->worldPosition();
  j.onPointerDown(at(rest));
  // The drag has no length and so no direction. Dividing by that length would give not-a-number,
  // which would fail the comparison with zero.
  j.onDrag(at(rest));
  EXPECT_EQ(j.joyVector, glm::vec2(0));
}

class WalkTest : public OnFootTest {
 protected:
  void SetUp() override {
    OnFootTest::SetUp();
    // The other on-foot tests do without physics; walking needs it for the controller to stand on
    // the floor.
    e().addSystem(std::make_unique<PhysicsWorld>(e()));
    e().shared<Screen>() = {1920, 1080};
    GameObject& ground = e().create("Ground");
    auto& box = ground.add<BoxCollider>();
    // Two units high and centred at -1, so the top surface lies at y = 0, the height the walking
    // test expects.
    box.size = {400, 2, 400};
    box.center = {0, -1, 0};
    player_ = &e().create("PlayerController");
    cc_ = &player_->add<CharacterController>();
    move_ = &joystick<AxisFPSMove>();
    move_->PlayerCC = *cc_;
    move_->PlayerObj = *player_;
    frames(30);  // settle on the ground
  }
  float forwardSpeed(float seconds) {
    float z0 = player_->transform().position().z;
    // The parameter hides the fixture's method of the same name, hence this->. The result is the
    // average speed along z over that time.
    this->seconds(seconds);
    return (player_->transform().position().z - z0) / seconds;
  }
  GameObject* player_ = nullptr;
  CharacterController* cc_ = nullptr;
  AxisFPSMove* move_ = nullptr;
};

TEST_F(WalkTest, KnobThirtyFiveUnitsForwardWalksTenMetresASecond) {
  // The knob is placed directly, without a drag, because the walking speed follows from where the
  // knob stands. Letting go puts it back in the centre, which is what stops the player.
  move_->JoyDir->transform().setLocalPosition({0, 35, 0});
  EXPECT_NEAR(forwardSpeed(1), 10, 0.3f);
  move_->onPointerUp(at({0, 0}));
  EXPECT_NEAR(forwardSpeed(0.5f), 0, 1e-3) << "released: joystick walking stops at once";
  EXPECT_NEAR(player_->transform().position().y, 0, 0.05f) << "the pull keeps it on the ground";
}

TEST_F(WalkTest, KeysWAndDMoveForwardAndRightTogether) {
  e().input().pushKey("w", true);
  e().input().pushKey("d", true);
  glm::vec3 p0 = player_->transform().position();
  seconds(1);
  glm::vec3 d = player_->transform().position() - p0;
  // Each key gives its full 6 metres a second on its own axis. The diagonal is not scaled down, so
  // the two together cover about 8.5 metres.
  EXPECT_NEAR(d.z, 6, 0.3f);
  EXPECT_NEAR(d.x, 6, 0.3f);
}

TEST_F(OnFootTest, LookKnobPitchesTheCameraAndTurnsThePlayer) {
  e().shared<Screen>() = {1920, 1080};
  auto& look = joystick<AxisFPS>();
  GameObject& player = e().create("Yaw");
  GameObject& cam = e().create("Cam", &player);
  // This starting pitch has to disappear: the knob's position sets the pitch outright, about -6.3
  // degrees at rest, whereas sideways it sets a turning rate.
  cam.transform().setLocalEulerAngles({10, 0, 0});
  look.PlayerCamera = cam;
  look.PlayerDir = player;
  frames(1);
  // The knob rests at screen y 300: pitch 300 / -9 + 27.
  EXPECT_NEAR(wrapAngle180(cam.transform().localEulerAngles().x), 300.0f / -9 + 27, 1e-3);
  look.JoyDir->transform().setLocalPosition({50, 0, 0});
  seconds(1);
  EXPECT_NEAR(player.transform().eulerAngles().y, 300, 1.0f) << "50 x 6 degrees in a second";
}

TEST_F(OnFootTest, PlayerMoverWalksItsObjectOnlyOnFoot) {
  GameObject& o = e().create("Mover");
  o.add<PlayerMover>().speed = 4;
  // The key is held throughout, so only the CameraPlayer flag separates the second without
  // movement from the one that covers 4 units to the left.
  e().input().pushKey("a", true);
  seconds(1);
  EXPECT_EQ(o.transform().position().x, 0);
  g().CameraPlayer = true;
  seconds(1);
  EXPECT_NEAR(o.transform().position().x, -4, 0.1f);
}

TEST_F(OnFootTest, GettingOutAndBackInSwitchesPanelsAndTheDriver) {
  makeMainGame();
  GameObject& driving = e().create("MainGUI");
  GameObject& walking = e().create("PlayerGUI");
  walking.setActive(false);
  GameObject& driver = e().create("driver");
  GameObject& player = e().create("Player");
  // Tilt on all three axes, of which getting out may keep only the heading of 75; the first-person
  // camera is levelled completely through the reset component.
  player.transform().setLocalEulerAngles({20, 75, 5});
  GameObject& fpCam = e().create("FirstPerson", &player);
  fpCam.transform().setLocalEulerAngles({30, 0, 0});
  auto& reset = e().create("Reset").add<cameraResetPLGUI>();
  reset.PlCameraObj = fpCam;

  auto& out = e().create("ExitCarBut").add<CarEnterBut>();
  out.PlayerGUI = walking;
  out.MainGUI = driving;
  out.PlObject = player;
  out.plcamera = reset;
  out.Click();
  EXPECT_TRUE(g().CameraPlayer);
  EXPECT_TRUE(walking.activeSelf());
  EXPECT_FALSE(driving.activeSelf());
  EXPECT_FALSE(driver.activeSelf());
  expectVec(player.transform().localEulerAngles(), {0, 75, 0});
  expectVec(fpCam.transform().localEulerAngles(), {0, 0, 0});

  GameObject& carin = e().create("but_carin");
  auto& in = e().create("ReturnCarBut").add<CarReturnBut>();
  in.PlayerGUI = walking;
  in.MainGUI = driving;
  in.but_carin = carin;
  // The click clears the walking flag, swaps the panels back and also hides the get-in prompt, all
  // before another frame runs.
  in.Click();
  EXPECT_FALSE(g().CameraPlayer);
  EXPECT_TRUE(driving.activeSelf());
  EXPECT_FALSE(walking.activeSelf());
  EXPECT_FALSE(carin.activeSelf());
}

TEST_F(OnFootTest, CarFallsSilentOnFootAndWakesOnlyInTheWorld) {
  GameObject& car = e().create("MainCar");
  GameObject& sounds = e().create("Sounds", &car);
  auto& phys = car.add<CarPhysUpd>();
  car.add<ChangeCar>();
  // Leaving the car silences it in the garage too, but waking it needs both CameraPlayer off and
  // the world scene. The steps below change one of these at a time.
  g().numScene = NumScene::Garage;
  g().CameraPlayer = true;
  frames(2);
  EXPECT_FALSE(sounds.activeSelf());
  EXPECT_FALSE(phys.enabled());
  g().CameraPlayer = false;
  frames(2);
  EXPECT_FALSE(phys.enabled()) << "the garage display leaves the car as it is";
  g().numScene = NumScene::World;
  frames(1);
  EXPECT_TRUE(sounds.activeSelf());
  EXPECT_TRUE(phys.enabled());
}

TEST_F(OnFootTest, ReturnZoneOffersItsButtonWhileTheCarStandsInIt) {
  GameObject& button = e().create("but_plcarin");
  button.setActive(false);
  auto& zone = e().create("Zone").add<CarReturnZone>();
  zone.but_plcarin = button;
  GameObject& car = e().create("collider");
  auto& carCollider = car.add<BoxCollider>();
  // The two colliders differ only in the name of their object, so that alone decides whether the
  // button is offered. The handlers are called directly, so no physics world is needed.
  GameObject& other = e().create("TrafficCar");
  zone.onTriggerStay(other.add<BoxCollider>());
  EXPECT_FALSE(button.activeSelf());
  zone.onTriggerStay(carCollider);
  EXPECT_TRUE(button.activeSelf());
  zone.onTriggerExit(carCollider);
  EXPECT_FALSE(button.activeSelf());
}

TEST_F(OnFootTest, SpawnVolumeFollowsTheCarButNotItsTurn) {
  GameObject& car = e().create("Car");
  GameObject& volume = e().create("CarSpowner");
  volume.add<CarSponer>().carPL = car;
  // The car is moved and turned in one step: the volume must take over the position and keep the
  // identity rotation, written with w first.
  car.transform().setPositionAndRotation({30, 1, -40}, eulerToQuat({0, 90, 0}));
  frames(1);
  expectVec(volume.transform().position(), {30, 1, -40});
  EXPECT_EQ(volume.transform().rotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace dd::test
