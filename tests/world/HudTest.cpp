/*
 * Checks the driving HUD and its buttons: number formats, drift score, rev needle, mission clock,
 * rewards, map zoom, level-up, pause, repair and the way back to the garage. Most tests build a
 * GameGUI with makeHud, run one frame so that it starts up, then change the shared state and read
 * the texts, scales and panels after further frames. The mission clock runs on mainTimer, the time
 * elapsed, against missionTime, so the time left is their difference. Several button tests check
 * right after the click, without a frame, to see what the click alone does.
 */
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Text.h"
#include "world/Game.h"
#include "world/hud/BGarageBut.h"
#include "world/hud/GameGUI.h"
#include "world/hud/LevelUp.h"
#include "world/hud/PuaseBut.h"
#include "world/hud/Repair.h"
#include "world/WorldFixture.h"

namespace dd::test {
namespace {

class HudTest : public WorldFixture {
 protected:
  // Game is created before the HUD because the HUD holds a reference to it. The message and pause
  // panels start hidden, so a test that later finds one active knows that the HUD opened it.
  GameGUI& makeHud() {
    makeMainGame();
    GameObject& sc = e().create("GameSC");
    game_ = &sc.add<Game>();
    GameObject& hud = e().create("GAMEGUI");
    GameGUI& gui = hud.add<GameGUI>();
    gui.GameSC = *game_;
    // Inside makeHud this lambda hides the member function of the same name. It makes a child of
    // the HUD and returns its Text.
    auto text = [&](const char* name) -> Ref<Text> { return e().create(name, &hud).add<Text>(); };
    gui.carSpeed_t = text("speed");
    gui.gearNum_t = text("gear");
    gui.drivescore_t = text("score");
    gui.lvl_t = text("level");
    gui.plmoney_t = text("money");
    gui.missionTimer_t = text("timer");
    gui.BonusText = text("bonus");
    gui.missionTimer = e().create("missionTimer", &hud);
    gui.mainGUI = e().create("mainGUI", &hud);
    gui.pauseGUI = e().create("pauseGUI", &hud);
    gui.cond_img = e().create("cond_img", &hud);
    gui.cond_bcg = e().create("cond_bcg", &hud);
    gui.mesMissionFailed = e().create("mesMissionFailed", &hud);
    gui.mesEventFailed = e().create("mesEventFailed", &hud);
    gui.mesMissionFailed->setActive(false);
    gui.mesEventFailed->setActive(false);
    gui.rpmArr = e().create("rpmArr", &hud);
    gui.mapContentSize = e().create("map", &hud);
    gui.pauseGUI->setActive(false);
    return gui;
  }
  std::string text(const Ref<Text>& t) { return t->text; }
  Game* game_ = nullptr;
};

TEST(HudNumbers, SpeedShownIsCarSpeedOver1point2RoundedDownInSinglePrecision) {
  // 1.2 as a float is slightly more than 1.2, so 120 / 1.2f falls just short of 100 and rounds
  // down to 99. 121 gives about 100.8 and shows 100.
  for (auto [speed, shown] : {std::pair{119.0f, 99}, {120.0f, 99}, {121.0f, 100}, {0.0f, 0}})
    EXPECT_EQ(GameGUI::shownSpeedKmh(speed), shown) << speed;
}

TEST(HudNumbers, CountdownTextPadsSecondsBelowTen) {
  // Fractions are dropped, not rounded: 65.5 leaves 5 whole seconds after the minute, and 83.5
  // leaves 23.
  for (auto [s, shown] : {std::pair{65.5f, "1:05"}, {59.2f, "0:59"}, {600.0f, "10:00"},
                          {83.5f, "1:23"}, {9.0f, "0:09"}})
    EXPECT_EQ(GameGUI::countdownText(s), shown) << s;
}

TEST_F(HudTest, TextsFollowTheSharedStateAndScoreStartsFromIt) {
  // The score has to be there before the first frame, since the HUD takes its own running total
  // from it at the start.
  g().pl_score = 1234567;
  g().pl_money = 100000;
  g().pl_lvl = 3;
  GameGUI& gui = makeHud();
  frames(1);
  EXPECT_EQ(gui.drivescore, 1234567);
  EXPECT_EQ(text(gui.drivescore_t), "1,234,567");
  EXPECT_EQ(text(gui.plmoney_t), "100,000");
  EXPECT_EQ(text(gui.lvl_t), "3");
  struct Case { int reverse; int gear; const char* shown; };
  // Reverse 0 shows N even though gear 4 is set, 1 shows the gear number, and 2 shows R whatever
  // the gear.
  for (Case c : {Case{0, 4, "N"}, {1, 4, "4"}, {2, 1, "R"}}) {
    g().reverse = c.reverse;
    g().gearNum = c.gear;
    frames(1);
    EXPECT_EQ(text(gui.gearNum_t), c.shown);
  }
  // The HUD's drivescore is the master copy: each frame writes it back over pl_score, so a change
  // has to go through drivescore to last.
  g().pl_score = 5;  // a direct change lasts only until the HUD's next frame
  frames(1);
  EXPECT_EQ(g().pl_score, 1234567);
}

TEST_F(HudTest, DriftScoresOnlyAboveThresholdsAndNotWhilePaused) {
  GameGUI& gui = makeHud();
  frames(1);
  g().driftScore = 3;
  g().carSpeed = 150;
  frames(2);
  EXPECT_EQ(gui.drivescore, 2 * 4) << "floor(3 * 150 / 100) a frame";
  // 3 * 100 / 100 would still be worth 3 points, so an unchanged total shows that a speed of
  // exactly 100 does not pass the threshold.
  g().carSpeed = 100;
  frames(1);
  EXPECT_EQ(gui.drivescore, 8);
  g().carSpeed = 150;
  g().pauseOn = 1;
  frames(1);
  EXPECT_EQ(gui.drivescore, 8);
}

TEST_F(HudTest, RevNeedleEasesTowardGearRatioAndFeedsEngineSound) {
  GameGUI& gui = makeHud();
  frames(1);
  // 70 settles at 0.5, so 140 is full scale. 280 would ask for 2.0, which the needle does not
  // follow beyond 0.9.
  g().gearRatio = 70;  // half scale
  seconds(2);
  EXPECT_NEAR(gui.shifter, 0.5f, 1e-3);
  EXPECT_NEAR(gui.rpmArr->transform().localScale().x, 0.5f, 1e-3);
  g().gearRatio = 280;  // past full scale
  seconds(2);
  EXPECT_NEAR(gui.rpmArr->transform().localScale().x, 0.9f, 1e-4) << "held at full deflection";
  // The engine sound is fed the needle's eased and limited position, not the raw gear ratio.
  EXPECT_NEAR(g().rpmTorque, gui.rpmArr->transform().localScale().x, 1e-6);
}

TEST_F(HudTest, ConditionBarOnlyDuringMissionOrEvent) {
  GameGUI& gui = makeHud();
  frames(1);
  w().missionPreStart = MissionPhase::Mission;
  w().carhealth = 40;
  // Time on the clock keeps the mission from running out while the bar is being read.
  gui.missionTime = 100;
  frames(1);
  EXPECT_EQ(gui.cond_img->transform().localScale().x, 40);
  EXPECT_TRUE(gui.cond_bcg->activeSelf());
  w().missionPreStart = MissionPhase::FreeRide;
  // Condition is changed together with the phase, so a bar that was still updated would read 100
  // here and not 40.
  w().carhealth = 100;
  frames(1);
  EXPECT_EQ(gui.cond_img->transform().localScale().x, 40) << "free ride keeps the last scale";
  EXPECT_FALSE(gui.cond_bcg->activeSelf());
}

TEST_F(HudTest, WreckLeavesOneSecondThenFailsAndRespawnsOnce) {
  GameGUI& gui = makeHud();
  frames(1);
  GameObject& missionCar = e().create("MissionCar");
  w().mSpownCar = missionCar;
  w().missionPreStart = MissionPhase::Mission;
  gui.missionTime = 100;
  gui.mainTimer = 0;
  gui.timerHealthOn = true;
  // 60 frames take one second off the 100, and the 99 left read as 1:39.
  frames(60);
  EXPECT_EQ(text(gui.missionTimer_t), "1:39");
  w().carhealth = 1;
  frames(1);
  // The wreck moves the clock on to 99 of 100, leaving one second. timerHealthOn drops at the same
  // time, so this jump happens once per mission.
  EXPECT_NEAR(gui.mainTimer, 99, 1e-4);
  EXPECT_FALSE(gui.timerHealthOn);
  // The failure message comes up while the mission phase, 2, still holds. The phase, the clock and
  // the mission car are cleared only when the last second has run out.
  seconds(0.3f);
  EXPECT_TRUE(gui.mesMissionFailed->activeSelf());
  EXPECT_FALSE(gui.mainGUI->activeSelf());
  EXPECT_EQ(w().missionPreStart, 2);
  seconds(0.7f);
  EXPECT_EQ(w().missionPreStart, 0);
  EXPECT_EQ(gui.mainTimer, 0);
  EXPECT_TRUE(gui.mainGUI->activeSelf());
  EXPECT_TRUE(missionCar.destroyed());
  EXPECT_EQ(w().carhealth, 100);
}

TEST_F(HudTest, SecondWreckInOneMissionDoesNotMoveTheClock) {
  GameGUI& gui = makeHud();
  frames(1);
  w().missionPreStart = MissionPhase::Mission;
  gui.missionTime = 100;
  // With the shortcut spent, condition 0 must not move the clock: six frames add their plain 0.1 s
  // and the mission goes on.
  gui.timerHealthOn = false;  // the shortcut was used already
  w().carhealth = 0;
  frames(6);
  EXPECT_NEAR(gui.mainTimer, 0.1f, 1e-4);
  EXPECT_EQ(w().missionPreStart, 2);
}

TEST_F(HudTest, NegativeRemainingTimeNeverFailsAMission) {
  GameGUI& gui = makeHud();
  frames(1);
  w().missionPreStart = MissionPhase::Mission;
  gui.missionTime = 100;
  // The time left is 100 - 200 = -100. Failing is tied to the clock running down to its end, not
  // to any value below zero, so a mission that starts out negative carries on.
  gui.mainTimer = 200;  // the destination added 100 s on arrival
  frames(10);
  EXPECT_EQ(w().missionPreStart, 2);
  EXPECT_EQ(text(gui.missionTimer_t), "0:00") << "a stopped clock reads zero, not a negative time";
}

// Frames of a third of a second (the longest the engine gives) landing anywhere across the
// last 0.8 s: the mission fails once, and the clock never reads below zero.
TEST_F(HudTest, SlowFramesCannotStepOverTheEndOfAMission) {
  constexpr float kSlowFrame = 1.0f / 3;
  GameGUI& gui = makeHud();
  frames(1);
  for (float remaining : {0.15f, 0.3f, 0.42f, 0.7f, 1.05f}) {
    SCOPED_TRACE(remaining);
    // Each pass needs a car of its own, because the failure at the end of the pass destroys it.
    GameObject& missionCar = e().create("MissionCar");
    w().mSpownCar = missionCar;
    w().missionPreStart = 2;
    w().carhealth = 100;
    gui.missionTime = 10;
    // With 0.42 s left, one slow frame leaves 0.09 s and the next would go 0.25 s past the end.
    // Six frames make two seconds, enough for the longest case, 1.05 s.
    gui.mainTimer = 10 - remaining;
    for (int i = 0; i < 6 && w().missionPreStart == 2; ++i) {
      e().frame(kSlowFrame);
      EXPECT_EQ(text(gui.missionTimer_t).find('-'), std::string::npos) << text(gui.missionTimer_t);
    }
    EXPECT_EQ(w().missionPreStart, 0) << "failed";
    EXPECT_EQ(gui.mainTimer, 0);
    EXPECT_TRUE(gui.mainGUI->activeSelf()) << "the driving panel comes back";
    EXPECT_TRUE(gui.mesMissionFailed->activeSelf());
    EXPECT_TRUE(missionCar.destroyed());
    // The same HUD serves every pass, so the message is put away again; otherwise the next pass
    // would find it open already.
    gui.mesMissionFailed->setActive(false);
  }
}

TEST_F(HudTest, EventFailsAtOnceWhenConditionDropsToOne) {
  GameGUI& gui = makeHud();
  frames(1);
  w().missionPreStart = MissionPhase::Event;
  gui.missionTime = 120;
  // Unlike a mission, an event grants no last second: the same frame ends it, shows its message
  // and hides the timer.
  w().carhealth = 1;
  frames(1);
  EXPECT_EQ(w().missionPreStart, 0);
  EXPECT_TRUE(gui.mesEventFailed->activeSelf());
  EXPECT_FALSE(gui.missionTimer->activeSelf());
}

TEST_F(HudTest, PassedMissionPaysOnceAndSaves) {
  g().pl_lvl = 5;
  GameGUI& gui = makeHud();
  frames(1);
  int money = g().pl_money;
  // The keys and repair kits are added up because the draw decides which of them grows; only the
  // sum can be predicted.
  int keys = g().pl_keys_2 + g().pl_keys_3 + g().pl_keys_4 + g().pl_repair;
  gui.missionPassedRLT();
  int expectMoney = money + 200000, expectScore = 20000, expectItems = keys;
  // Each draw adds one prize: 7 is 10000 points, 8 is 50000 money, anything else one item. Draws
  // of 7, 8 and 3 would end at 30000 points, 250000 more money and one more item. The third draw
  // stays at 6 or below, so it always gives an item.
  for (int r : {gui.randInt1, gui.randInt2, gui.randInt3}) {
    if (r == 7) expectScore += 10000;
    else if (r == 8) expectMoney += 50000;
    else ++expectItems;
  }
  EXPECT_LE(gui.randInt3, 6);
  EXPECT_EQ(g().pl_money, expectMoney);
  EXPECT_EQ(gui.drivescore, expectScore);
  EXPECT_EQ(g().pl_keys_2 + g().pl_keys_3 + g().pl_keys_4 + g().pl_repair, expectItems);
  EXPECT_TRUE(std::filesystem::exists(savePath()));
  EXPECT_EQ(e().log().count("Saved"), 1);
  // A second call must neither pay nor save again, so calling it repeatedly for one mission does
  // no harm to the totals.
  gui.missionPassedRLT();
  EXPECT_EQ(g().pl_money, expectMoney);
  EXPECT_EQ(e().log().count("Saved"), 1);
}

TEST_F(HudTest, MapZoomStaysBetweenOneAndFiveAndAlwaysApplies) {
  GameGUI& gui = makeHud();
  gui.scaleMap = 4;
  // No frame runs in this test, so the buttons themselves write the scale to the map content, also
  // when they are held at a limit.
  gui.BTNPlusSize();
  gui.BTNPlusSize();
  EXPECT_EQ(gui.scaleMap, 5);
  EXPECT_EQ(gui.mapContentSize->transform().localScale().x, 5);
  for (int i = 0; i < 6; ++i) gui.BTNMinusSize();
  EXPECT_EQ(gui.scaleMap, 1);
  EXPECT_EQ(gui.mapContentSize->transform().localScale().y, 1);
}

TEST_F(HudTest, LevelRisesOncePastEightThousandTimesLevelSquared) {
  // No GameGUI is built here, because it would write its own total over the pl_score values set
  // below.
  makeMainGame();
  GameObject& o = e().create("LevelUp");
  auto& up = o.add<LevelUp>();
  up.levelup_t = e().create("t", &o).add<Text>();
  g().pl_lvl = 3;
  // At level 3 the limit is 8000 * 9 = 72000, and reaching it exactly is not enough; 72001 is.
  g().pl_score = 8000 * 9;
  frames(1);
  EXPECT_EQ(g().pl_lvl, 3);
  g().pl_score = 8000 * 9 + 1;
  frames(1);
  EXPECT_EQ(g().pl_lvl, 4);
  EXPECT_EQ(up.levelup_t->text, "LEVEL UP 4");
  g().pl_lvl = 1;
  // A million points are past the limit of level 1 and of many levels after it, yet a single frame
  // may raise the level by one only.
  g().pl_score = 1e6f;
  frames(1);
  EXPECT_EQ(g().pl_lvl, 2) << "one level a frame";
}

TEST_F(HudTest, PauseFreezesTimeSilencesTheWorldAndResumeRestores) {
  GameGUI& gui = makeHud();
  // The button is given only score_add; the panels it switches belong to the HUD made above, which
  // therefore has to exist before the click.
  GameObject& pause = e().create("Pause");
  auto& button = pause.add<PuaseBut>();
  GameObject& bonus = e().create("BonusAnim");
  auto& anim = bonus.add<Animator>();
  button.score_add = bonus;
  frames(1);
  button.Click();
  frames(2);
  float dB = 0;
  e().shared<AudioMixer>().getFloat("EngineVol", dB);
  EXPECT_EQ(dB, -80);
  e().shared<AudioMixer>().getFloat("GameSoundVol", dB);
  EXPECT_EQ(dB, -80);
  EXPECT_EQ(e().time().timeScale(), 0);
  EXPECT_FALSE(gui.mainGUI->activeSelf());
  EXPECT_TRUE(gui.pauseGUI->activeSelf());
  EXPECT_FALSE(anim.enabled());
  // At time scale 0 the frames add nothing to game time, so the comparison can be exact.
  double frozen = e().time().time();
  frames(10);
  EXPECT_EQ(e().time().time(), frozen);

  button.Click();
  frames(2);
  e().shared<AudioMixer>().getFloat("EngineVol", dB);
  EXPECT_EQ(dB, 0);
  EXPECT_EQ(e().time().timeScale(), 1);
  EXPECT_TRUE(gui.mainGUI->activeSelf());
}

TEST_F(HudTest, RepairSpendsAKitAndHidesItself) {
  makeHud();
  GameObject& b = e().create("Repair");
  auto& repair = b.add<Repair>();
  w().carhealth = 30;
  g().pl_repair = 2;
  // Checked without a frame in between, as free ride also refills condition and would hide a click
  // that repaired nothing.
  repair.Click();
  EXPECT_EQ(w().carhealth, 100);
  EXPECT_EQ(g().pl_repair, 1);
  EXPECT_FALSE(b.activeSelf());
}

TEST_F(HudTest, BackToGarageUnpausesLeavesTheWalkAndLoadsTheLoadingScreen) {
  makeHud();
  int loaded = -1;
  e().scenes().add(1, {"loading", nullptr, [&](Engine&, std::any&) { loaded = 1; }});
  GameObject& b = e().create("BGarage");
  g().pauseOn = 1;
  g().CameraPlayer = true;
  e().shared<AudioMixer>().setFloat("EngineVol", -80);
  b.add<BGarageBut>().Click();
  frames(1);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(g().pauseOn, 0);
  EXPECT_FALSE(g().CameraPlayer);
  // Starts at a value other than the expected 0, so a read that wrote nothing could not pass.
  float dB = -1;
  e().shared<AudioMixer>().getFloat("EngineVol", dB);
  EXPECT_EQ(dB, 0);
}

}  // namespace
}  // namespace dd::test
