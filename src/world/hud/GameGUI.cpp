/*
 * Runs the world HUD from one update per frame: it publishes drivescore to pl_score, refreshes the
 * labels and needle, adds drift score, then runs the countdown that fits missionPreStart. Score
 * gains must go into drivescore, since the next update overwrites pl_score with it. Both
 * countdowns share mainTimer, missionTime and timercount, and a failure resets mainTimer and
 * returns the phase to free ride. The pay-out runs apart from update, when missionPassedRLT is
 * called with missionPassed set.
 */
#include "world/hud/GameGUI.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "state/SaveSystem.h"
#include "world/Game.h"
#include "world/hud/HudText.h"
#include "world/Show.h"

namespace dd {

namespace {

// Rev needle tuning.
constexpr float kNeedleMinShown = 0.1f;   // readings at or below leave the needle as it is
constexpr float kNeedleMaxScale = 0.9f;   // the needle's full deflection
constexpr float kNeedleThickness = 0.2f;  // its vertical scale
constexpr float kNeedleRate = 7;          // easing toward the target, per second
constexpr float kDriftRevsPerNeedle = 0.72f;  // drift saw-tooth over this reads full scale
constexpr float kGearRatioFullScale = 140;    // gearRatio reading full scale
// Drift scoring and the minimap zoom-out at speed.
constexpr float kDriftScoreMin = 2;    // driftScore above which drifting scores
constexpr float kDriftSpeedMin = 100;  // carSpeed above which drifting scores
constexpr float kMinimapZoomSpeed = 150;  // above it the minimap shows 2 x carSpeed
// Countdown: the failed message shows under 0.8 s, the failure lands at 0.1 s or less.
constexpr float kFailMessageS = 0.8f;
constexpr float kFailS = 0.1f;
constexpr int kWreckedHealth = 1;  // condition at or below which one second is left

}  // namespace

std::string GameGUI::gearText(int reverse, int gearNum) {
  switch (reverse) {
    case 0: return "N";
    case 1: return std::to_string(gearNum);
    case 2: return "R";
    default: return "";
  }
}

// Rounds down, so a speed is shown only once it is fully reached.
int GameGUI::shownSpeedKmh(float carSpeed) {
  float kmh = carSpeed / kShownPerKmh;
  return static_cast<int>(std::floor(kmh));
}

// Drops the fraction and pads seconds below ten: 125.9 gives 2 and 5, so "2:05".
std::string GameGUI::countdownText(float remainingS) {
  int minutes = static_cast<int>(remainingS / 60);
  int seconds = static_cast<int>(std::fmod(remainingS, 60.0f));
  return std::to_string(minutes) + (seconds <= 9 ? ":0" : ":") + std::to_string(seconds);
}

void GameGUI::start() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  GCam1 = e.find("Camera1");
  GCam2 = e.find("Camera2");
  MainCar = e.find("MainCar");
  reportMissing(*this, "GameGUI",
                {{"GameSC", bool(GameSC)}, {"MainCar", bool(MainCar)}, {"carSpeed_t", bool(carSpeed_t)},
                 {"gearNum_t", bool(gearNum_t)}, {"drivescore_t", bool(drivescore_t)},
                 {"rpmArr", bool(rpmArr)}, {"MinimapCam", bool(MinimapCam)},
                 {"pauseGUI", bool(pauseGUI)}, {"steerPad", bool(steerPad)},
                 {"steerBtns", bool(steerBtns)}, {"missionTimer", bool(missionTimer)},
                 {"missionTimer_t", bool(missionTimer_t)}, {"mapContentSize", bool(mapContentSize)}});
  show(steerPad, g.steertype);
  show(steerBtns, !g.steertype);
  show(missionTimer, false);
  // Seeds the running score from the stored one; otherwise the first update would overwrite
  // pl_score with the default 0.
  drivescore = g.pl_score;
  setText(drivescore_t, formatN0(g.pl_score));
  setText(drivescore_t2, formatN0(g.pl_score));
}

void GameGUI::update() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  float dt = e.time().deltaTime();
  // Comes first, so the labels below show the score just published. Drift points added later in
  // this frame reach pl_score in the next one.
  g.pl_score = drivescore;
  showTexts();
  showConditionAndGear();
  moveRevNeedle(dt);
  addDriftScore();
  // A carSpeed of 200 sets a size of 400; at 150 or below the size stays as it was.
  if (g.carSpeed > kMinimapZoomSpeed)
    if (GameObject* cam = MinimapCam.get())
      if (auto* c = cam->get<Camera>()) c->orthographicSize = 2 * g.carSpeed;
  GameState& w = gameState(e);
  show(but_repair, w.carhealth < 100 && g.pl_repair >= 1 && w.missionPreStart == MissionPhase::Mission);
  if (w.missionPreStart == MissionPhase::Mission) missionCountdown(dt);
  if (w.missionPreStart == MissionPhase::Event) eventCountdown(dt);
}

void GameGUI::showTexts() {
  MainGameState& g = mainGame(engine());
  setText(carSpeed_t, std::to_string(shownSpeedKmh(g.carSpeed)));
  setText(drivescore_t, formatN0(g.pl_score));
  setText(drivescore_t2, formatN0(g.pl_score));
  setText(plmoney_t, formatN0(g.pl_money));
  setText(lvl_t, plainNumber(g.pl_lvl));
  setText(keys_t, std::to_string(g.pl_keys_2));
  setText(keys_t_3, std::to_string(g.pl_keys_3));
  setText(keys_t_4, std::to_string(g.pl_keys_4));
  setText(repair_t, std::to_string(g.pl_repair));
  setText(repairleft_t, std::to_string(g.pl_repair));
}

void GameGUI::showConditionAndGear() {
  MainGameState& g = mainGame(engine());
  GameState& w = gameState(engine());
  bool timed = w.missionPreStart == MissionPhase::Mission || w.missionPreStart == MissionPhase::Event;
  // The condition is the bar's x scale itself, so 40 gives 40; a negative condition keeps the last
  // width.
  if (w.carhealth >= 0 && timed)
    if (GameObject* bar = cond_img.get())
      bar->transform().setLocalScale({static_cast<float>(w.carhealth), 1, 1});
  show(cond_bcg, timed);
  setText(gearNum_t, gearText(g.reverse, g.gearNum));
}

void GameGUI::moveRevNeedle(float dt) {
  MainGameState& g = mainGame(engine());
  GameObject* needle = rpmArr.get();
  if (needle && shifter > kNeedleMinShown) {
    float x = shifter > 1 ? kNeedleMaxScale : shifter;
    needle->transform().setLocalScale({x, kNeedleThickness, 1});
  }
  // A saw-tooth: it climbs by driftScore per second and drops to 0 on the frame after it passes 1.
  driftRpm = driftRpm > 1 ? 0 : driftRpm + g.driftScore * dt;
  // With drift and accelIn both set the needle follows the saw-tooth, otherwise gearRatio, where
  // 70 reads 0.5.
  float target = g.drift && g.accelIn ? driftRpm / kDriftRevsPerNeedle
                                      : g.gearRatio / kGearRatioFullScale;
  // The clamp stops a long frame from overshooting: at 0.2 s the factor 1.4 becomes 1 and shifter
  // lands on the target.
  shifter += (target - shifter) * std::clamp(kNeedleRate * dt, 0.0f, 1.0f);
  if (needle) g.rpmTorque = needle->transform().localScale().x;
}

void GameGUI::addDriftScore() {
  MainGameState& g = mainGame(engine());
  // A frame with driftScore 3 and carSpeed 150 adds floor(4.5) = 4 points.
  if (g.driftScore > kDriftScoreMin && g.carSpeed > kDriftSpeedMin && g.pauseOn == 0)
    drivescore += std::floor(g.driftScore * g.carSpeed / 100);
}

// Shared by both countdowns. timercount keeps its value below zero, because the callers compare
// it; only the label stops at zero.
void GameGUI::countDown(float dt) {
  mainTimer += dt;
  timercount = missionTime - mainTimer;
  // The clock stops at zero: the time left after a delivery's arrival is not the player's.
  setText(missionTimer_t, countdownText(std::max(timercount, 0.0f)));
}

void GameGUI::missionCountdown(float dt) {
  GameState& w = gameState(engine());
  // Arrived, the delivery's closing plays: no countdown, no arrow, and nothing fails it.
  show(missionTimer, !missionArrived);
  show(arrow_dest, !missionArrived);
  if (missionArrived) return;
  // A slow frame (up to a third of a second) can step over the last tenth: the mission fails
  // when this frame's tick takes a running clock to 0.1 s or below. A clock already at or below
  // zero was stopped by the delivery, which never fails the mission.
  const float remainingBefore = missionTime - mainTimer;
  countDown(dt);
  // A wreck moves the clock to one second left, once. Clearing timerHealthOn matters: setting the
  // clock again each frame would keep it from ever running out.
  if (w.carhealth <= kWreckedHealth && timerHealthOn) {
    timerHealthOn = false;
    mainTimer = missionTime - 1;
  }
  // With 0.3 s left, a frame of 0.33 s gives about -0.03, which still counts as running out
  // although 0.1 was stepped over.
  const bool ranOut = remainingBefore > 0 && timercount <= kFailS;
  if (!ranOut && !(timercount > 0 && timercount < kFailMessageS)) return;
  show(mesMissionStart, false);
  show(arrow_dest, false);
  show(missionTimer, false);
  show(mainGUI, false);
  show(mesMissionFailed, true);
  // Between 0.1 and 0.8 s only the message is up; the car, the clock and the phase change once the
  // time has run out.
  if (!ranOut) return;
  if (GameObject* car = w.mSpownCar.get()) engine().destroy(*car);
  if (Game* game = GameSC.get()) game->PlayerCarSpownFailedMission();
  show(mainGUI, true);
  mainTimer = 0;
  // Leaving the Mission phase stops update from calling this countdown, and the zeroed clock is
  // ready for the next one.
  w.missionPreStart = MissionPhase::FreeRide;
}

void GameGUI::eventCountdown(float dt) {
  GameState& w = gameState(engine());
  show(but_eventin1, false);
  if (eventArrived) {
    show(missionTimer, false);
    return;
  }
  show(missionTimer, true);
  show(arrow_dest, true);
  countDown(dt);
  // Unlike a mission, an event fails at once on a condition below 2, without the last second of
  // grace or an early message.
  if (!(w.carhealth < 2 || timercount < kFailS)) return;
  timerHealthOn = false;
  show(arrow_dest, false);
  show(missionTimer, false);
  show(mesEventFailed, true);
  show(mesEventStart, false);
  mainTimer = 0;
  w.missionPreStart = MissionPhase::FreeRide;
}

// Pays only while missionPassed is set and clears it at the end, so a second call pays nothing. At
// level 3 the pay is 100000 + 3 x 20000 = 160000.
void GameGUI::missionPassedRLT() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  GameState& w = gameState(e);
  if (!w.missionPassed) return;
  int pay = static_cast<int>(kMissionBasePay + g.pl_lvl * kMissionPayPerLevel);
  g.pl_money += pay;
  setText(deliveryPay_t, std::to_string(pay));
  drivescore += kMissionScore;
  setText(deliveryScore_t, "+" + std::to_string(kMissionScore));
  randInt1 = e.random().range(0, 9);
  randInt2 = e.random().range(0, 9);
  randInt3 = e.random().range(0, 7);
  const std::pair<Ref<Image>*, int> slots[3] = {
      {&imageKeyRand_1, randInt1}, {&imageKeyRand_2, randInt2}, {&imageKeyRand_3, randInt3}};
  for (auto& [image, reward] : slots) {
    // The list starts with seven entries, so rewards 7 and 8 leave the image unchanged unless it
    // has been made longer; the reward is granted either way.
    if (Image* i = image->get(); i && reward < static_cast<int>(spriteRandReward.size()))
      i->sprite = spriteRandReward[static_cast<size_t>(reward)];
    grantReward(reward);
  }
  // Saves after the pay and all three grants, so the new money, keys and kits are already in the
  // state.
  if (GameObject* holder = e.find("MainGame"))
    if (auto* save = holder->get<SaveSystem>()) save->SaveGame();
  w.missionPassed = false;
}

// Some numbers share a prize: 0 and 2, 1 and 4, 5 and 6. The score prize goes to drivescore so
// that the next update keeps it, and a number outside 0..8 grants nothing.
void GameGUI::grantReward(int reward) {
  MainGameState& g = mainGame(engine());
  switch (reward) {
    case 0: case 2: ++g.pl_keys_3; break;
    case 1: case 4: ++g.pl_keys_2; break;
    case 3: ++g.pl_keys_4; break;
    case 5: case 6: ++g.pl_repair; break;
    case 7: drivescore += 10000; break;
    case 8: g.pl_money += 50000; break;
    default: break;
  }
}

// Steps by 1 up to the maximum: from the default 2, three presses reach 5 and further ones change
// nothing.
void GameGUI::BTNPlusSize() {
  if (scaleMap < kMapZoomMax) scaleMap += 1;
  applyMapScale();
}

void GameGUI::BTNMinusSize() {
  if (scaleMap > kMapZoomMin) scaleMap -= 1;
  applyMapScale();
}

void GameGUI::applyMapScale() {
  if (GameObject* map = mapContentSize.get()) map->transform().setLocalScale({scaleMap, scaleMap, 1});
}

void GameGUI::BTNCamChange() {
  MainGameState& g = mainGame(engine());
  // Any type other than 1 becomes 1, so an unexpected value falls back into the pair.
  g.CameraType = g.CameraType == 1 ? 2 : 1;
}

void GameGUI::S_BTNEnter() {
  if (AudioSource* s = snd_btn.get()) s->playOneShot(btn1, 1);
}

void GameGUI::S_BTNBack() {
  if (AudioSource* s = snd_btn.get()) s->playOneShot(btn2, 1);
}

}  // namespace dd
