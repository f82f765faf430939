#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class AudioClip;
class AudioSource;
class Image;

// The HUD's start offer at a parked mission car (the object shown as but_carin). A press
// spends one key of the car's kind and runs a 3-second start sequence, after which the
// drivable copy stands where the parked car stood and the timed drive begins.
class MissionStart_But : public Behaviour {
 public:
  static constexpr float kStartDelayS = 3;
  static constexpr float kSilentDb = -80;

  Ref<GameObject> GameSC;
  Ref<GameObject> GameGUI;
  Ref<GameObject> CarGUI;     // driving controls, shown at the press
  Ref<GameObject> PlayerGUI;  // on-foot controls, hidden at the press
  Ref<GameObject> MissionNoKeysMes;
  float timerStart = 0;
  bool but_pressed = false;
  Ref<Image> but_in_raycast;  // the key button's image: deaf to presses while a sequence runs
  std::shared_ptr<const AudioClip> a_passed;
  Ref<AudioSource> snd_cpass;

  void update() override;
  void onPointerClick(const PointerEventData& e) override;
  // The press, also bound to the key button and the return key.
  void Click();

 private:
  bool carStillThere() const;
};

}  // namespace dd
