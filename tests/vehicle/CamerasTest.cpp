/*
 * Places the chase, interior and on-foot cameras around a bare car and reads back where they end
 * up. The tests write the shared game state and the car's body type, run frames, and compare
 * transforms. The rig object carries position and heading, while its child CameraHolder carries
 * the local offset and tilt, so the two are checked apart. Buttons and drag areas are driven by
 * calling their pointer handlers by hand. Only the wall test adds a physics world; the rest need
 * none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "vehicle/CameraBut.h"
#include "vehicle/CarCameraPointer.h"
#include "vehicle/CarCameraUpd.h"
#include "vehicle/CarPhysUpd.h"
#include "vehicle/MoveCamera.h"
#include "vehicle/cameraResetPLGUI.h"

namespace dd {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A rig and a bare car body: only the parts the cameras read.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& car = engine.create("MainCar");
    phys = &car.add<CarPhysUpd>();
    phys->setEnabled(false);  // the cameras only read its fields
    target = &engine.create("Target", &car);
    phys->CarExt = &engine.create("CarExt", &car);
    phys->CarInt = &engine.create("CarInt", &car);
    // The car starts with its outer model shown and the inner one hidden, the state the interior
    // button test swaps from.
    phys->CarInt->setActive(false);
    g.carTarget = target;
    rigObject = &engine.create("Rig");
    rig = &rigObject->add<CarCameraUpd>();
    holder = &engine.create("CameraHolder", rigObject);
    rig->cameraTypeBody = holder;
    rig->cameraInt = &engine.create("Camera2");
    walker = &engine.create("Walker");
    rig->PlayerMover = walker;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // The engine is declared before g because g's initializer reads it, and members are initialized
  // in this order. The raw pointers below refer to objects the engine holds.
  Engine engine;
  MainGameState& g = mainGame(engine);
  CarPhysUpd* phys = nullptr;
  GameObject* target = nullptr;
  GameObject* rigObject = nullptr;
  CarCameraUpd* rig = nullptr;
  GameObject* holder = nullptr;
  GameObject* walker = nullptr;
};

// A wall between the car and the chase camera brings the camera in in front of it; a thing
// that is not a "mapCollision" obstacle does not, and with the wall gone it eases back out.
TEST_F(CameraTest, AWallBehindTheCarBringsTheChaseCameraIn) {
  engine.addSystem(std::make_unique<PhysicsWorld>(engine));
  g.CameraType = 1;
  phys->typeBody = 0;
  GameObject& wall = engine.create("Wall");
  wall.transform().setPosition({0, 2, -4});
  // The wall is 0.5 m thick around z -4, so its near face is at -3.75. The bounds further down
  // place the camera just in front of that face.
  wall.add<BoxCollider>().size = {20, 4, 0.5f};
  frames(2);  // physics takes the wall in
  // The untagged pass comes first and shows the full distance with the wall already in place.
  // Changing nothing but the tag then has to bring the camera in within one frame.
  for (const char* tag : {"Untagged", "mapCollision"}) {
    wall.setTag(tag);
    frames(1);
    const float back = holder->transform().localPosition().z;
    if (std::string(tag) == "mapCollision") {
      EXPECT_GT(back, -3.8f) << "in front of the wall";
      EXPECT_LT(back, -2.0f) << "as far back as the wall allows";
    } else {
      EXPECT_FLOAT_EQ(back, CarCameraUpd::kNearBack) << "only map obstacles count";
    }
  }
  wall.setActive(false);
  // Six frames are 0.1 s, enough to have moved past the wall's place but not to have arrived. The
  // 180 frames after that give it 3 s to settle at the full distance.
  frames(6);
  const float easing = holder->transform().localPosition().z;
  EXPECT_LT(easing, -3.8f);
  EXPECT_GT(easing, CarCameraUpd::kNearBack) << "eases out, no jump";
  frames(180);
  EXPECT_NEAR(holder->transform().localPosition().z, CarCameraUpd::kNearBack, 0.01f);
}

TEST_F(CameraTest, ChaseViewsSitByBodyType) {
  struct Case {
    int view, body;
    glm::vec3 position;
    float tiltDeg;
  };
  // The view sets distance and tilt (-8.46 and 5.79 degrees near, -9.62 and 8 degrees far), and
  // the body type sets the height. One frame per case suffices, so a change of view is not eased.
  for (Case c : {Case{1, 0, {0, 3.07f, -8.46f}, 5.79f}, Case{1, 3, {0, 3.95f, -8.46f}, 5.79f},
                 Case{2, 1, {0, 4.0f, -9.62f}, 8.0f}, Case{2, 2, {0, 4.3f, -9.62f}, 8.0f}}) {
    g.CameraType = c.view;
    phys->typeBody = c.body;
    frames(1);
    const glm::vec3 p = holder->transform().localPosition();
    EXPECT_NEAR(glm::distance(p, c.position), 0, 1e-4) << c.view << "/" << c.body;
    EXPECT_NEAR(holder->transform().localEulerAngles().x, c.tiltDeg, 1e-3);
  }
  // An unknown body type keeps the last offset.
  phys->typeBody = 7;
  g.CameraType = 1;
  frames(1);
  // The 4.3 is the height left by the last case, view 2 with body 2, even though the view is now
  // 1.
  EXPECT_NEAR(holder->transform().localPosition().y, 4.3f, 1e-4);
}

TEST_F(CameraTest, ChaseFollowsTheTargetAndInteriorStandsStill) {
  g.CameraType = 1;
  GameObject& car = *engine.find("MainCar");
  car.transform().setPositionAndRotation({10, 0, 5}, eulerToQuat({0, 90, 0}));
  // After half a second the position must match the car, but the yaw only has to be past halfway:
  // the rig moves with the target at once and swings its heading over time.
  frames(30);
  EXPECT_NEAR(glm::distance(rigObject->transform().position(), glm::vec3(10, 0, 5)), 0, 1e-4);
  EXPECT_GT(rigObject->transform().eulerAngles().y, 45);  // swinging toward 90
  g.CameraType = 0;
  const glm::vec3 before = rigObject->transform().position();
  const float yawBefore = rigObject->transform().eulerAngles().y;
  car.transform().setPositionAndRotation({50, 0, 50}, eulerToQuat({0, 180, 0}));
  frames(30);
  // The comparison is exact because the interior view must not move the rig at all, though the car
  // has jumped and turned.
  EXPECT_EQ(rigObject->transform().position(), before);
  EXPECT_FLOAT_EQ(rigObject->transform().eulerAngles().y, yawBefore);
}

TEST_F(CameraTest, OnFootTheRigRidesOnTheWalker) {
  g.CameraPlayer = true;
  walker->transform().setPositionAndRotation({3, 1, -4}, eulerToQuat({0, 30, 0}));
  // Two frames are enough for both position and yaw, so on foot the heading is taken over directly
  // instead of swinging as in the chase view. The holder then sits 2.5 above the walker without
  // tilt.
  frames(2);
  EXPECT_NEAR(glm::distance(rigObject->transform().position(), glm::vec3(3, 1, -4)), 0, 1e-4);
  EXPECT_NEAR(rigObject->transform().eulerAngles().y, 30, 1e-3);
  EXPECT_EQ(holder->transform().localPosition(), glm::vec3(0, 2.5f, 0));
  EXPECT_NEAR(glm::length(holder->transform().localEulerAngles()), 0, 1e-4);
}

TEST_F(CameraTest, DragTurnsTheViewAndReleaseLetsItSwingBack) {
  auto& area = engine.create("LookAround").add<CarCameraPointer>();
  PointerEventData e;
  e.position = {400, 300};
  area.onPointerDown(e);
  EXPECT_TRUE(gameState(engine).cameraDrag);
  // The pointer goes from x 400 to 650, and that drag of 250 gives an rPosY of 10.
  e.position = {650, 320};
  area.onDrag(e);
  EXPECT_FLOAT_EQ(gameState(engine).rPosY, 10);
  g.CameraType = 1;
  frames(60);
  const float heldYaw = wrapAngle180(rigObject->transform().eulerAngles().y);
  EXPECT_GT(heldYaw, 10);  // a steady offset settles well past itself
  area.onPointerUp(e);
  // Release clears the offset and the drag flag at once, but the view itself needs frames to come
  // back, hence the 2 s run before the last check.
  EXPECT_EQ(gameState(engine).rPosY, 0);
  EXPECT_FALSE(gameState(engine).cameraDrag);
  frames(120);
  // Wrapping to the range around zero matters here: a yaw a little below zero would otherwise read
  // as nearly 360 and fail.
  EXPECT_NEAR(wrapAngle180(rigObject->transform().eulerAngles().y), 0, 0.1);
}

TEST_F(CameraTest, InteriorButtonSwapsCamerasAndModels) {
  GameObject& cam1 = engine.create("Camera1");
  // The button gets the same object the rig knows as its interior camera, so both act on one
  // camera.
  GameObject& cam2 = *rig->cameraInt;
  cam2.setActive(false);
  auto& button = engine.create("CameraInside").add<CameraBut>();
  button.Camera1 = &cam1;
  button.Camera2 = &cam2;
  PointerEventData e;
  g.CameraType = 1;
  button.onPointerClick(e);
  EXPECT_EQ(g.CameraType, 0);
  EXPECT_FALSE(cam1.activeSelf());
  EXPECT_TRUE(cam2.activeSelf());
  EXPECT_FALSE(phys->CarExt->activeSelf());
  EXPECT_TRUE(phys->CarInt->activeSelf());
  // Only the view number is changed by hand; the cameras and models are still as the first click
  // left them, interior on. The second click therefore has to swap all four back as well as turn 2
  // into 1.
  g.CameraType = 2;  // the far view goes back to the near one
  button.onPointerClick(e);
  EXPECT_EQ(g.CameraType, 1);
  EXPECT_TRUE(cam1.activeSelf());
  EXPECT_TRUE(phys->CarExt->activeSelf());
  EXPECT_FALSE(phys->CarInt->activeSelf());
}

TEST_F(CameraTest, MoveCameraTurnsTowardTheDraggedYaw) {
  phys->typeBody = 1;
  GameObject& pivot = engine.create("LookPivot");
  GameObject& cam = engine.create("LookCamera", &pivot);
  auto& look = pivot.add<MoveCamera>();
  look.Target = &pivot;
  look.mCamera = &cam;
  look.startPosY = 1.5f;
  frames(1);
  EXPECT_EQ(cam.transform().localPosition(), glm::vec3(-0.5f, 2.3f, 12.7f));
  PointerEventData e;
  e.position = {100, 0};
  look.onPointerDown(e);
  e.position = {300, 0};
  // A move of 200 in x gives a yaw of 40. No frame runs before the checks, so the handler itself
  // must turn the pivot.
  look.onDrag(e);
  EXPECT_FLOAT_EQ(look.rPosY, 40);
  EXPECT_NEAR(pivot.transform().eulerAngles().y, 40, 1e-3);
}

TEST_F(CameraTest, ResetStraightensTheOnFootCamera) {
  GameObject& cam = engine.create("PlCamera");
  // Each axis starts away from zero, so a reset that missed one of them would fail.
  cam.transform().setLocalEulerAngles({20, 40, 5});
  auto& reset = engine.create("ExitButton").add<cameraResetPLGUI>();
  reset.PlCameraObj = &cam;
  reset.resetPLCam();
  EXPECT_NEAR(glm::length(cam.transform().localEulerAngles()), 0, 1e-4);
}

}  // namespace
}  // namespace dd
