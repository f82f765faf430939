/*
 * Turns pointer or keyboard input into digits of the shared MDeviceTyping, which MDevice judges. A
 * digit is typed on release, not on press, and update eases the glow after the pressed flag.
 */
#include "missions/MBut_key.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "missions/MDevice.h"

namespace dd {

void MBut_key::onPointerDown(const PointerEventData&) { press(); }
void MBut_key::onPointerUp(const PointerEventData&) { release(); }

void MBut_key::press() {
  pressed = true;
  if (AudioSource* s = snd_btn.get()) s->play();
}

void MBut_key::release() {
  pressed = false;
  MDeviceTyping& typing = engine().shared<MDeviceTyping>();
  // butnum counts from 1, so the first digit goes to num_t[0]; an eighth release fills no slot but
  // still advances butnum.
  if (typing.butnum >= 1 && typing.butnum <= MDevice::kSlots)
    typing.num_t[static_cast<size_t>(typing.butnum - 1)] = numButton;
  typing.butnum += 1;
  if (Text* t = typedtext.get()) t->text += std::to_string(numButton);
}

void MBut_key::update() {
  Engine& e = engine();
  // The keyboard's digit keys work the keypad through the same press and release.
  if (numButton >= 0 && numButton <= 9) {
    std::string key = std::to_string(numButton);
    if (e.input().keyDown(key)) press();
    if (e.input().keyUp(key) && pressed) release();
  }
  Image* glow = button_anim.get();
  if (!glow) return;
  float target = pressed ? 1.0f : 0.0f;
  float rate = pressed ? kPressRate : kReleaseRate;
  float a = glow->alpha();
  // The clamp prevents overshoot: at 0.1 s a frame, 15 * 0.1 = 1.5 becomes 1.
  glow->setAlpha(a + (target - a) * std::clamp(rate * e.time().deltaTime(), 0.0f, 1.0f));
}

}  // namespace dd
