#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class AudioSource;
class Image;
class Text;

// One key of the code device's keypad: a press clicks and lights it, the release types its
// digit into the next slot. The digit key of the keyboard does the same.
class MBut_key : public Behaviour {
 public:
  static constexpr float kPressRate = 15;    // highlight easing toward 1 while held, per second
  static constexpr float kReleaseRate = 10;  // and toward 0 after

  int numButton = 0;
  Ref<Image> button_anim;
  bool pressed = false;
  Ref<Text> typedtext;
  Ref<AudioSource> snd_btn;

  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  void update() override;

  void press();
  void release();
};

}  // namespace dd
