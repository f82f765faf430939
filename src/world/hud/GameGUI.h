#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class AudioClip;
class AudioSource;
class Game;
class GameObject;
class Image;
class Animator;
class Text;
struct Sprite;

// The world's HUD on "GAMEGUI": speed, gear, rev needle, score, money, level, keys and
// repair kits; the running score (the master copy of the score in the world, copied into
// pl_score every frame); the mission and event countdowns and their failures; the pay-out
// of a passed mission; the map zoom, camera and click-sound buttons.
class GameGUI : public Behaviour {
 public:
  static constexpr int kRewardKinds = 9;      // reward numbers 0..8
  static constexpr int kMissionBasePay = 100000;
  static constexpr int kMissionPayPerLevel = 20000;
  static constexpr int kMissionScore = 20000;
  static constexpr float kMapZoomMin = 1, kMapZoomMax = 5;

  Ref<Game> GameSC;
  Ref<Text> carSpeed_t, gearNum_t, drivescore_t, drivescore_t2, plmoney_t, lvl_t;
  Ref<Text> keys_t, keys_t_3, keys_t_4, repair_t, repairleft_t;
  Ref<GameObject> rpmArr;
  Ref<GameObject> MainCar, GCam1, GCam2;
  Ref<GameObject> MinimapCam;
  Ref<GameObject> mainGUI, pauseGUI;
  Ref<GameObject> steerPad, steerBtns;
  float drivescore = 0;
  float shifter = 0;
  float driftRpm = 0;
  Ref<Text> BonusText;
  Ref<Animator> AnimTextScore;
  Ref<GameObject> but_carin;
  Ref<GameObject> but_eventin1, but_eventin2, but_eventin3, but_eventin4;
  Ref<GameObject> but_repair;
  Ref<GameObject> missionTimer;
  Ref<Text> missionTimer_t;
  float missionTime = 0;
  float mainTimer = 0;
  float timercount = 0;
  bool timerHealthOn = true;
  // The running event's car has reached its destination: the countdown neither shows nor
  // fails it during the closing (set by the destination, cleared by a start and the end).
  bool eventArrived = false;
  // The same for a mission's stolen car (set by its destination, cleared as a drive begins).
  bool missionArrived = false;
  Ref<GameObject> arrow_dest;
  Ref<GameObject> mesMissionStart, mesMissionFailed, mesMissionPassed;
  Ref<GameObject> mesEventStart;
  Ref<Text> mesEventStartText;
  Ref<GameObject> mesEventFailed, mesEventPassed;
  float scaleMap = 2;
  Ref<GameObject> mapContentSize;
  Ref<GameObject> plusBTN, minusBTN;
  Ref<GameObject> cond_img, cond_bcg;
  std::shared_ptr<const AudioClip> btn1, btn2;
  Ref<AudioSource> snd_btn;
  Ref<Image> imageKeyRand_1, imageKeyRand_2, imageKeyRand_3;
  std::vector<std::shared_ptr<Sprite>> spriteRandReward =
      std::vector<std::shared_ptr<Sprite>>(7);
  int randInt1 = 0, randInt2 = 0, randInt3 = 0;
  Ref<Text> deliveryPay_t, deliveryScore_t;

  void start() override;
  void update() override;

  void missionPassedRLT();
  void BTNPlusSize();
  void BTNMinusSize();
  void BTNCamChange();
  void S_BTNEnter();
  void S_BTNBack();

  // "m:ss" of a remaining time, as the countdown shows it (65.5 -> "1:05").
  static std::string countdownText(float remainingS);
  // The speed shown for a carSpeed, km/h (119 -> 99, 121 -> 100).
  static int shownSpeedKmh(float carSpeed);
  // "N" standing, the gear driving forward, "R" backward.
  static std::string gearText(int reverse, int gearNum);

 private:
  void showTexts();
  void showConditionAndGear();
  void moveRevNeedle(float dt);
  void addDriftScore();
  void missionCountdown(float dt);
  void eventCountdown(float dt);
  void countDown(float dt);
  void grantReward(int reward);
  void applyMapScale();
};

}  // namespace dd
