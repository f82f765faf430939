#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Animator;
class AudioClip;
class AudioSource;
class Image;
class Text;

// What the keypad has typed into the code device: shared by every device and key, reset
// only when a device opens.
struct MDeviceTyping {
  static constexpr int kNotTyped = 11;
  int butnum = 1;  // the slot the next key fills, 1..7 (8 and more once seven are typed)
  std::array<int, 7> num_t{kNotTyped, kNotTyped, kNotTyped, kNotTyped, kNotTyped, kNotTyped, kNotTyped};
};

// The code device: a seven-digit lock cracked by watching a running digit. Each slot lights
// up while the running digit passes its secret; typing that digit fills the slot. All seven
// right within 20 s of opening starts the mission like a key; one wrong digit or the time-out
// ruins the car.
class MDevice : public Behaviour {
 public:
  static constexpr int kSlots = 7;
  static constexpr float kIntroRate = 2;       // the intro clock runs at double speed ...
  static constexpr float kIntroEnd = 4;        // ... up to here (2 s)
  static constexpr float kResultIdle = 10;     // the result clock's value while no result
  static constexpr float kResultSoundAfter = 4;  // a result sound once, when it exceeds this
  static constexpr float kDigitsPerS = 6;      // the running digit's pace
  static constexpr float kTimeOutS = 20;
  static constexpr float kBarFullS = 43;       // the attempt bar's full scale
  static constexpr float kSilentDb = -80;
  static constexpr float kClosed = 11;         // intro clock value that ends a device's work

  Ref<GameObject> mainGUI;  // the HUD panel the device covers
  Ref<GameObject> GameSC, GameGUI;
  Ref<GameObject> but_carin;
  Ref<GameObject> ModoMenu;
  Ref<GameObject> attImg;
  bool attoff = true;
  Ref<GameObject> text1, text2, text3;
  Ref<Text> typedtext;
  Ref<GameObject> failed, passed;
  std::array<int, kSlots> num{};                // the secret digits
  std::array<Ref<Text>, kSlots> num_a;          // slot texts: the running digit
  std::array<Ref<Image>, kSlots> num_im;        // slot highlights
  std::array<Ref<GameObject>, kSlots> num_dig;  // the slots
  float t1 = 0;
  float t2 = kResultIdle;
  float d1 = 0;
  float attTimer = 0;
  std::shared_ptr<const AudioClip> a_passed, a_failed;
  Ref<AudioSource> snd_time, snd_cpass;
  // A cracked lock ends like a key start, with the player driving: these swap as there.
  Ref<GameObject> CarGUI, PlayerGUI;

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  bool carAtHand() const;
  void runAttemptClock(float dt);
  int runDigit(float dt);
  void lightSlots(int digit);
  bool attemptFailed() const;
  bool codeCracked() const;
  void fail(int d);
  void pass(int d);
  void close();
  Ref<Animator> anim;
};

}  // namespace dd
