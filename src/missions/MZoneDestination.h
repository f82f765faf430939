#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Animation;
class AudioClip;
class AudioSource;
class GameGUI;
class Image;
struct Sprite;

// The mission destination. The car's arrival starts a ten-second closing sequence: the car
// stops and, delivered without a scratch, is unlocked in the shop; at 2 s it goes, at 3 s the
// result panel shows while the HUD pays; from 9 s the screen is black and the game saves
// every frame; at 10 s the world scene is loaded afresh.
class MZoneDestination : public Behaviour {
 public:
  static constexpr int kPerfectHealth = 100;
  static constexpr float kArrivalBonusS = 100;  // pushes the countdown past its end
  static constexpr float kSilentDb = -80;

  Ref<GameGUI> GameGUIRef;
  bool zoneEntered = false;
  float guiTimer = 0;
  float guiTimerF = 0;
  Ref<GameObject> textPerfect;
  Ref<GameObject> mission_rlt;
  Ref<GameObject> end_blackscrn;
  Ref<Animation> car_unlocked;
  Ref<Image> car_unlocked_i;
  std::vector<std::shared_ptr<Sprite>> carnum_unld = std::vector<std::shared_ptr<Sprite>>(10);
  std::shared_ptr<const AudioClip> a_passed;
  Ref<AudioSource> snd_cpass;

  void onTriggerEnter(Collider& other) override;
  void update() override;

 private:
  void firstSecond(float dt);
  void unlockDeliveredCar();
  void blackAndSave();
  bool unlockTried_ = false;
  bool unlocked_ = false;
};

}  // namespace dd
