/*
 * Tests the defaults of the shared game state, the starting sizes of the shop lists and the
 * behaviour of the MainGame component in a running engine. The fixture gives the component a clock
 * taken from the engine, so its timing follows the frames a test steps and not the wall clock.
 * Tests then change the shared state directly, run frames and look at the engine's time, scenes,
 * routines and log. The first frame after a change of the pause flag still runs at the old time
 * scale, so tests step that frame before they compare.
 */
#include <chrono>
#include <thread>

#include "StateFixture.h"
#include "state/GameState.h"
#include "state/MainGame.h"
#include "state/colorsGUI.h"
#include "state/wheelsGUI.h"

namespace dd::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(SharedState, AFreshStartHasTheGamesDefaults) {
  Engine engine;
  const MainGameState& s = mainGame(engine);
  // The accessor must return the very object in the engine's shared storage, not a copy.
  EXPECT_EQ(&s, &engine.shared<MainGameState>());
  EXPECT_EQ(s.pl_money, 100000);
  EXPECT_EQ(s.pl_score, 0);
  EXPECT_EQ(s.pl_lvl, 1);
  EXPECT_EQ(s.pl_keys_2, 2);
  EXPECT_EQ(s.pl_keys_3, 2);
  EXPECT_EQ(s.pl_keys_4, 2);
  EXPECT_EQ(s.pl_repair, 2);
  EXPECT_EQ(s.carnum, 155);
  EXPECT_EQ(s.carcolornum, 9);
  EXPECT_EQ(s.wheelnum, 59);
  EXPECT_EQ(s.wheelcolornum1, 36);
  EXPECT_EQ(s.wheelcolornum2, 46);
  EXPECT_EQ(s.wheelcolornum3, 36);
  EXPECT_EQ(s.costPlayerCar, 327000);
  EXPECT_EQ(s.CameraType, 1);
  EXPECT_TRUE(s.steertype);
  EXPECT_EQ(s.graph_quality, 2);
  EXPECT_EQ(s.w_distance, 1500);
  EXPECT_EQ(s.numScene, 1);
  EXPECT_EQ(s.languageGame, 1);
  EXPECT_EQ(s.steersize, 1);
  EXPECT_EQ(s.datePlay, 0);
  EXPECT_FALSE(s.carTarget);
  for (const auto* a : {&s.netstates_a, &s.dailyRadar_a, &s.helpfunc})
    EXPECT_EQ(*a, std::vector<float>(100, 0.0f));

  const GameState& w = gameState(engine);
  EXPECT_EQ(w.carhealth, 100);
  EXPECT_TRUE(w.missionPassed);
  EXPECT_EQ(w.missionPreStart, 0);
  // All four components are zero, which is not the identity rotation, whose w is 1.
  EXPECT_EQ(w.MCarSpownRot, glm::quat(0, 0, 0, 0));
}

TEST(Catalogue, ListsStartWithTheirSizesAndTheCarsOnSale) {
  Engine engine;
  GameObject& holder = engine.create("MainGame");
  const auto& shop = holder.add<carshopGUI>();
  EXPECT_EQ(shop.CarShopList.size(), 100u);
  ASSERT_EQ(shop.CarsOpened.size(), 155u);
  // Of the 155 flags only indices 100 to 106 start at 1, which makes seven cars.
  for (int car = 0; car < 155; ++car)
    EXPECT_EQ(shop.CarsOpened[car], car >= 100 && car <= 106 ? 1 : 0) << car;
  EXPECT_EQ(holder.add<colorsGUI>().ColorMat.size(), 50u);
  EXPECT_EQ(holder.add<wheelsGUI>().WheelMesh.size(), 250u);
}

struct MainGameFixture : ::testing::Test {
  MainGameFixture() : engine(options()) {
    engine.log().setEcho(false);
    // Vsync on and 30 fps are the opposite of what the component sets, so a test can tell that its
    // creation changed them.
    engine.time().setVsync(true);
    engine.time().setTargetFrameRate(30);
    // The scene's builder only creates a Loading object, so a completed load can be recognised by
    // finding that name.
    engine.scenes().add(1, SceneDef{"loading", {}, [](Engine& e, std::any&) { e.create("Loading"); }});
    holder = &engine.create("MainGame");
    component = &holder->add<MainGame>();
    component->realSeconds = [this] { return engine.time().unscaledTime(); };
  }
  static LaunchOptions options() {
    LaunchOptions o;
    o.headless = true;
    o.checkUrl = "http://127.0.0.1:9/";  // nothing listens: the checks fail at once
    return o;
  }
  Engine engine;
  GameObject* holder = nullptr;
  MainGame* component = nullptr;
};

TEST_F(MainGameFixture, OnCreationItStaysAcrossLoadsAt60FpsWithoutVsync) {
  EXPECT_TRUE(holder->persistent());
  EXPECT_FALSE(engine.time().vsync());
  EXPECT_EQ(engine.time().targetFrameRate(), 60);

  mainGame(engine).pl_money = 12;
  MainGame::LoadFreeRideScene(engine);
  engine.frame(kFrame);
  EXPECT_EQ(engine.scenes().activeIndex(), 1);
  EXPECT_EQ(engine.find("MainGame"), holder);
  EXPECT_NE(engine.find("Loading"), nullptr);
  EXPECT_EQ(mainGame(engine).pl_money, 12);

  MainGame::LoadGarageScene(engine);
  engine.frame(kFrame);
  // Free ride and garage both end in scene 1, so the index alone cannot show the second load; the
  // count of 2 does.
  EXPECT_EQ(engine.scenes().loadCount(), 2);
  EXPECT_EQ(engine.scenes().activeIndex(), 1);
}

TEST_F(MainGameFixture, PauseFreezesScaledTimeAndTheCheckTimer) {
  MainGameState& s = mainGame(engine);
  for (int i = 0; i < 30; ++i) engine.frame(kFrame);
  EXPECT_NEAR(s.checkConnectionTimer, 30 * kFrame, 1e-4);

  s.pauseOn = 1;
  engine.frame(kFrame);  // this frame still ran at the old scale
  float timer = s.checkConnectionTimer;
  double time = engine.time().time();
  int64_t steps = engine.time().fixedStepCount();
  for (int i = 0; i < 600; ++i) engine.frame(kFrame);  // ten seconds paused
  EXPECT_EQ(engine.time().timeScale(), 0);
  EXPECT_EQ(s.checkConnectionTimer, timer);
  EXPECT_EQ(engine.time().time(), time);
  EXPECT_EQ(engine.time().fixedStepCount(), steps);

  s.pauseOn = 2;  // anything but 1 runs the game
  engine.frame(kFrame);
  engine.frame(kFrame);
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_GT(s.checkConnectionTimer, timer);
}

TEST_F(MainGameFixture, ChecksAtStartThenEveryEightSeconds) {
  MainGameState& s = mainGame(engine);
  // Frames run paused so that waiting for the answer hardly moves the check timer; the closing
  // frame brings the time scale back to 1 for the steps that follow.
  auto settle = [&] {  // let the requests to the closed port come back
    for (int i = 0; i < 500 && engine.routines().size() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      s.pauseOn = 1;
      engine.frame(kFrame);
    }
    s.pauseOn = 0;
    engine.frame(kFrame);
  };
  engine.frame(kFrame);
  settle();
  EXPECT_EQ(engine.log().count("Not connected"), 1);
  size_t lines = engine.log().lines().size();
  // One frame adds about 0.0167 s: 7.95 becomes about 7.967 and stays below 8, while 7.99 becomes
  // about 8.007, which resets the timer and starts a check.
  s.checkConnectionTimer = 7.95f;
  engine.frame(kFrame);
  EXPECT_GT(s.checkConnectionTimer, 7.95f);  // not yet past 8 s
  s.checkConnectionTimer = 7.99f;
  engine.frame(kFrame);
  EXPECT_EQ(s.checkConnectionTimer, 0);
  EXPECT_EQ(engine.routines().size(), 1u);  // the second check is under way
  settle();
  EXPECT_EQ(engine.log().lines().size(), lines);  // the answer did not change
  EXPECT_FALSE(s.connectionResult);
}

}  // namespace
}  // namespace dd::test
