/*
 * Drives the world's Game component through entry, walking, missions and failure, and checks which
 * objects it places, dresses, shows and hides. A test writes its choices into the shared states
 * g() and w(), builds the scene with makeWorld and runs a frame, in which the player's car
 * appears. After that it changes the state and runs another frame, or calls a spawn method
 * directly and reads the result at once. The order matters, because choices such as paint, lift
 * and destination are taken up on that first frame.
 */
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "world/Game.h"
#include "world/MArrow.h"
#include "world/WorldFixture.h"

namespace dd::test {
namespace {

class GameTest : public WorldFixture {
 protected:
  // Builds the scene objects and hands them to Game by reference, but runs no frame. The caller
  // can therefore still change the state or the references before Game acts on them.
  Game& makeWorld() {
    makeMainGame();
    GameObject& sc = e().create("GameSC");
    Game& game = sc.add<Game>();
    // Each pair holds the object's name and the address of the reference it fills, so one loop
    // body serves both cameras.
    for (auto [name, ref] : {std::pair{"Camera1", &game.cam1}, std::pair{"Camera2", &game.cam2}}) {
      GameObject& cam = e().create(name);
      cam.add<Camera>();
      *ref = cam;
    }
    GameObject& player = e().create("PlayerController");
    player.add<CharacterController>();
    game.PlayerController = player;
    game.ExitCarBut = e().create("ExitCarBut");
    game.ReturnCarBut = e().create("ReturnCarBut");
    game.plcarIco = e().create("plcarIco");
    game.plcarIcoMap = e().create("plcarIcoMap");
    game.DestZone1 = e().create("DestZone1");
    game.ParkMisCars = e().create("ParkMisCars");
    game.EventsFold = e().create("EventsFold");
    GameObject& arrow = e().create("Arrow");
    game.MArrowS = arrow.add<MArrow>();
    return game;
  }
  // Null until the first frame has placed the car, which is why tests that depend on it assert it
  // before reading further.
  GameObject* car() { return w().PCar_debug.get(); }
  GameObject* part(const char* name) { return car() ? car()->findChild(name) : nullptr; }
};

TEST_F(GameTest, FirstEntryPlacesAndDressesTheOwnedCar) {
  g().carcolornum = 12;
  g().wheelnum = 33;
  g().wheelcolornum1 = 4;
  g().wheelcolornum2 = 5;
  g().wheelcolornum3 = 6;
  g().w_distance = 900;
  g().ssao = true;
  g().numScene = NumScene::Garage;
  // Poor condition and a running mission are set on purpose: entering the world has to reset them
  // to 100 and 0.
  w().carhealth = 20;
  w().missionPreStart = MissionPhase::Mission;
  makeWorld();
  frames(1);

  ASSERT_NE(car(), nullptr);
  EXPECT_EQ(car()->tag(), "car155");
  expectVec(car()->transform().position(), {2471, 0, -1747});
  EXPECT_NEAR(car()->transform().eulerAngles().y, 180, 1e-3);
  EXPECT_TRUE(w().PLCarSpowned);
  EXPECT_EQ(g().numScene, NumScene::World);
  EXPECT_EQ(w().missionPreStart, 0);
  EXPECT_EQ(w().carhealth, 100);
  EXPECT_EQ(e().find("Camera1")->get<Camera>()->farClip, 900);
  EXPECT_TRUE(e().shared<RenderSettings>().ambientOcclusion);
  expectVec(e().find("GameSC")->get<Game>()->DestZone1->transform().position(),
            {-10541.5f, 2.18f, -5183.7f});

  auto* paints = e().find("MainGame")->get<colorsGUI>();
  EXPECT_EQ(part("CarColor")->get<MeshRenderer>()->sharedMaterial(0), paints->ColorMat[12])
      << "the body wears the paint itself, shared";
  // The three wheel paint choices land in material slots 0, 2 and 5, while slot 1 keeps the
  // template's material. Slot 0 is also compared by pointer, since a copy carries the same name as
  // the paint it came from.
  for (const char* name : {"wh_FL_mesh", "wh_FR_mesh", "wh_RL_mesh", "wh_RR_mesh"}) {
    GameObject* wheel = part(name);
    EXPECT_EQ(wheel->get<MeshFilter>()->mesh->name, "wheel 33");
    auto* r = wheel->get<MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial(0)->name, "paint 4");
    EXPECT_NE(r->sharedMaterial(0), paints->ColorMat[4]) << "wheel paints are copies";
    EXPECT_EQ(r->sharedMaterial(1)->name, "template slot 1");
    EXPECT_EQ(r->sharedMaterial(2)->name, "paint 5");
    EXPECT_EQ(r->sharedMaterial(5)->name, "paint 6");
  }
}

TEST_F(GameTest, LiftRaisesTheBodyAndLeansTheWheels) {
  g().susplift = 2;
  makeWorld();
  frames(1);
  EXPECT_NEAR(part("CarSuspBody")->transform().localPosition().y, 2, 1e-5);
  // A lift of 2 leans the left wheels by 14 degrees and the right ones by -14. Only z may change;
  // x and y keep the starting camber angles.
  for (auto [name, z] : {std::pair{"WH_FL_ang", 14.0f}, {"WH_RL_ang", 14.0f},
                         {"WH_FR_ang", -14.0f}, {"WH_RR_ang", -14.0f}}) {
    glm::vec3 euler = part(name)->transform().localEulerAngles();
    // -14 and 346 degrees are the same turn, so the angle is wrapped before it is compared.
    EXPECT_NEAR(wrapAngle180(euler.z), z, 1e-3) << name;
    EXPECT_NEAR(euler.x, kCamberStartEuler.x, 1e-3) << name;
    EXPECT_NEAR(euler.y, kCamberStartEuler.y, 1e-3) << name;
  }
}

TEST_F(GameTest, SecondVisitPutsTheDestinationWhereTheLastStartTriggerChose) {
  w().mission_pos = 1;
  Game& game = makeWorld();
  frames(1);
  expectVec(game.DestZone1->transform().position(), {5782.9f, 2.95f, 7635});
  // The choice is used up on entry: once the destination has been placed, mission_pos goes back to
  // 0.
  EXPECT_EQ(w().mission_pos, 0);
}

TEST_F(GameTest, LeaveCarButtonOnlyWhenNearlyStillAndNoKeyMissionStarted) {
  Game& game = makeWorld();
  frames(1);
  struct Case { float speed; bool started; bool shown; };
  // The limit is strict: 0.99 still shows the button and 1 hides it. The last case stands still,
  // so there only the started mission can be what hides it.
  for (Case c : {Case{0, false, true}, {0.99f, false, true}, {1, false, false},
                 {50, false, false}, {0, true, false}}) {
    g().carSpeed = c.speed;
    w().MissionPreStarted = c.started;
    frames(1);
    EXPECT_EQ(game.ExitCarBut->activeSelf(), c.shown) << c.speed << " " << c.started;
  }
}

TEST_F(GameTest, WalkingShowsMarkersUnderTheCarAndDrivingParksThePlayer) {
  Game& game = makeWorld();
  frames(1);
  GameObject* player = game.PlayerController.get();
  EXPECT_TRUE(player->activeSelf()) << "no camera target yet counts as on foot";

  // With a camera target set and CameraPlayer off, the player counts as driving: the walker is
  // switched off together with its controller and kept at the car's PlayerPos, ready for getting
  // out.
  g().carTarget = car();
  frames(1);
  EXPECT_FALSE(player->activeSelf());
  EXPECT_FALSE(player->get<CharacterController>()->enabled());
  EXPECT_FALSE(game.plcarIco->activeSelf());
  expectVec(player->transform().position(), part("PlayerPos")->transform().position());

  // The car is moved first, so the marker can only pass by following it; it sits two units below
  // the body.
  car()->transform().setPosition({10, 0, 20});
  g().CameraPlayer = true;
  frames(1);
  EXPECT_TRUE(player->activeSelf());
  EXPECT_TRUE(player->get<CharacterController>()->enabled());
  EXPECT_TRUE(game.plcarIco->activeSelf());
  EXPECT_TRUE(game.plcarIcoMap->activeSelf());
  expectVec(game.plcarIco->transform().position(), part("CarColor")->transform().position() -
                                                      glm::vec3(0, 2, 0));
}

TEST_F(GameTest, PhaseDecidesWhatIsShownAndFreeRideHoldsCondition) {
  Game& game = makeWorld();
  frames(1);
  // Free ride puts condition back to 100 within a frame. The same 90 survives below once a mission
  // is running, so damage counts only from then on.
  w().carhealth = 90;  // a crash in free ride
  frames(1);
  EXPECT_EQ(w().carhealth, 100);
  EXPECT_FALSE(game.DestZone1->activeSelf());
  EXPECT_FALSE(g().onMission);

  w().missionPreStart = MissionPhase::Mission;
  w().carhealth = 90;
  frames(1);
  EXPECT_EQ(w().carhealth, 90);
  EXPECT_TRUE(g().onMission);
  EXPECT_TRUE(game.DestZone1->activeSelf());
  EXPECT_FALSE(game.ParkMisCars->activeSelf());
  EXPECT_EQ(game.MArrowS->DestZone.get(), game.DestZone1.get());

  // The event has a destination of its own, so the arrow has to change targets with the phase
  // instead of staying on DestZone1.
  GameObject& eventDest = e().create("EventDest");
  game.DestZoneEvent = eventDest;
  w().missionPreStart = MissionPhase::Event;
  frames(1);
  EXPECT_EQ(game.MArrowS->DestZone.get(), &eventDest);
  EXPECT_FALSE(game.EventsFold->activeSelf());
}

TEST_F(GameTest, FailedMissionBringsBackTheHiddenCarWithItsCameraTargetAndNoControls) {
  Game& game = makeWorld();
  frames(1);
  GameObject* own = car();
  GameObject& target = e().create("OwnTarget");
  w().PCarTarget = target;
  own->transform().setPosition({100, 0, 100});
  // Set only after the entry frame, so the reset on entry cannot be what clears these values
  // later.
  own->setActive(false);  // a mission hides the player's car
  w().missionPreStart = MissionPhase::Mission;
  w().MissionPreStarted = true;
  g().accel = g().handbrake = true;
  g().steerside = 0.7f;
  g().CameraPlayer = true;
  w().mission_pos = 1;

  // No frame runs between this call and the checks, so everything below is done by the call
  // itself. The pointer comparison shows that the same car object returns where it stood, and not
  // a new one.
  game.PlayerCarSpownFailedMission();
  EXPECT_TRUE(own->activeSelf());
  EXPECT_EQ(game.spownCar.get(), own);
  expectVec(own->transform().position(), {100, 0, 100});
  EXPECT_EQ(g().carTarget.get(), &target);
  EXPECT_FALSE(g().accel || g().handbrake || g().CameraPlayer || w().MissionPreStarted);
  EXPECT_EQ(g().steerside, 0);
  EXPECT_EQ(w().missionPreStart, 0);
  EXPECT_EQ(w().mission_pos, 1) << "the failed-mission reset keeps the destination choice";
}

TEST_F(GameTest, MissionCarSpawnsUndressedAtTheTriggerPose) {
  // The player's paint is chosen here so that a mission car dressed by mistake would show it.
  g().carcolornum = 12;
  Game& game = makeWorld();
  frames(1);
  w().mission_carNum = kMissionTestCar;
  w().MCarSpownPos = {5, 0, 6};
  game.MCarSpown();
  GameObject* mission = w().mSpownCar.get();
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->tag(), "car7");
  expectVec(mission->transform().position(), {5, 0, 6});
  // The test never writes a rotation for the mission car. A quaternion of zeros would have length
  // 0 and be no rotation at all, so a length of 1 shows that a valid one was put in its place.
  EXPECT_NEAR(glm::length(glm::vec4(mission->transform().rotation().x, mission->transform().rotation().y,
                                    mission->transform().rotation().z, mission->transform().rotation().w)),
              1, 1e-5)
      << "a rotation never written places the car unturned";
  EXPECT_EQ(mission->findChild("CarColor")->get<MeshRenderer>()->sharedMaterial(0)->name, "");
}

TEST_F(GameTest, CarNumberWithoutTemplateFallsBackToTheStarterWithALogLine) {
  g().carnum = 42;
  makeWorld();
  frames(1);
  ASSERT_NE(car(), nullptr);
  EXPECT_EQ(car()->tag(), "car155");
  // Counting exactly one line also catches a warning that is repeated on later attempts within the
  // frame.
  EXPECT_EQ(e().log().count("[world] warning: car 42 has no template; using car 155"), 1);
}

}  // namespace
}  // namespace dd::test
