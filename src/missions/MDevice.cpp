/*
 * Runs the lock from opening to result. onEnable draws the secret and resets the clocks and the
 * shared typing; once the intro clock t1 reaches 4, update runs the digit and judges the typed
 * slots. A result stays true, so fail or pass is called again every frame, and t2, restarted by
 * the first call, times their later steps until close.
 */
#include "missions/MDevice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "missions/MissionBegin.h"
#include "missions/Mission_MainCar.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "state/NoConnection.h"
#include "world/Show.h"
#include "world/hud/GameGUI.h"

namespace dd {

namespace {

constexpr const char* kStartState = "Base Layer.modo_startanim";
constexpr const char* kEndState = "Base Layer.modo_endanim";
constexpr glm::vec4 kLitText{0, 0, 0, 1};
constexpr glm::vec4 kUnlitText{255 / 255.0f, 235 / 255.0f, 4 / 255.0f, 1};

Mission_MainCar* carOf(Engine& e) {
  // Null for a missing or already destroyed body, so callers need only one check.
  GameObject* body = gameState(e).missionCarBody.get();
  return body && !body->destroyed() ? body->get<Mission_MainCar>() : nullptr;
}

dd::GameGUI* hudOf(const Ref<GameObject>& holder) {
  GameObject* o = holder.get();
  return o ? o->get<dd::GameGUI>() : nullptr;
}

}  // namespace

bool MDevice::carAtHand() const {
  Mission_MainCar* car = carOf(engine());
  return car && !car->destroyed;
}

void MDevice::onEnable() {
  Engine& e = engine();
  // Opened with no car to crack: nothing to work on, so it closes and starts nothing.
  if (!carAtHand()) {
    e.log().warn("missions", "code device opened with no car at hand; closed");
    gameObject().setActive(false);
    return;
  }
  e.shared<MissionCarPresence>().deviceOpen = true;
  gameState(e).PCarTarget = mainGame(e).carTarget;
  t1 = 0;
  // The idle value lies above kResultSoundAfter, so the first result frame plays its sound at
  // once.
  t2 = kResultIdle;
  d1 = 0;
  attTimer = 0;
  // The typing is shared by all devices: digits left from an earlier one would be judged against
  // the new secret.
  e.shared<MDeviceTyping>() = MDeviceTyping{};
  attoff = true;
  show(mainGUI, false);
  show(ModoMenu, true);
  if (Text* t = typedtext.get()) t->text.clear();
  e.shared<AudioMixer>().setFloat("EngineVol", kSilentDb);
  anim = gameObject().get<Animator>();
  if (Animator* a = anim.get()) a->play(kStartState, 0);
  for (const Ref<GameObject>* o : {&failed, &passed, &text1, &text2}) show(*o, false);
  for (int k = 1; k < kSlots; ++k) show(num_dig[size_t(k)], false);
  for (int& digit : num) digit = e.random().range(0, 10);
}

void MDevice::onDisable() { engine().shared<MissionCarPresence>().deviceOpen = false; }

void MDevice::update() {
  Engine& e = engine();
  float dt = e.time().deltaTime();
  show(but_carin, false);
  if (t1 < kIntroEnd) t1 += kIntroRate * dt;
  t2 += dt;
  // This clock starts with the opening, so the intro's 2 s count toward the 20 s.
  if (attoff) runAttemptClock(dt);
  int c = static_cast<int>(std::floor(t1));
  int d = static_cast<int>(std::floor(t2));
  if (c == 1) show(text1, true);
  if (c == 3) show(text2, true);
  // Below 4 the intro is still running; kClosed floors to 11, so a finished device stops here too.
  if (c != 4) return;
  show(text3, true);
  int digit = runDigit(dt);
  int butnum = e.shared<MDeviceTyping>().butnum;
  // butnum is the next slot to fill: after the first digit it is 2, which reveals num_dig[1].
  for (int k = 2; k <= kSlots; ++k)
    if (butnum == k) show(num_dig[size_t(k - 1)], true);
  lightSlots(digit);
  if (attemptFailed()) fail(d);
  if (codeCracked()) pass(d);
}

void MDevice::runAttemptClock(float dt) {
  attTimer += dt;
  if (GameObject* bar = attImg.get()) bar->transform().setLocalScale({attTimer / kBarFullS, 1, 1});
  if (AudioSource* s = snd_time.get()) {
    s->stop();
    s->play();
  }
}

int MDevice::runDigit(float dt) {
  // At 6 digits a second each one stays about 0.17 s, and a round of ten takes about 1.7 s.
  d1 += kDigitsPerS * dt;
  // A long frame can carry the digit past 10 in one step: it wraps all the same, and never
  // shows more than the 10 of the frame it wraps in.
  int f = std::min(static_cast<int>(std::floor(d1)), 10);
  if (f == 10) d1 = 0;
  for (const Ref<Text>& slot : num_a)
    if (Text* t = slot.get()) t->text = std::to_string(f);
  return f;
}

void MDevice::lightSlots(int digit) {
  for (size_t k = 0; k < kSlots; ++k) {
    bool lit = digit == num[k];
    if (Image* i = num_im[k].get()) i->setEnabled(lit);
    if (Text* t = num_a[k].get()) t->color = lit ? kLitText : kUnlitText;
  }
}

bool MDevice::attemptFailed() const {
  const MDeviceTyping& typing = engine().shared<MDeviceTyping>();
  // An untyped slot holds 11 and is passed over, so a wrong digit fails at once: with secret 4, a
  // typed 5 fails while 11 does not.
  for (size_t k = 0; k < kSlots; ++k)
    if (typing.num_t[k] <= 10 && typing.num_t[k] != num[k]) return true;
  return attTimer > kTimeOutS;
}

bool MDevice::codeCracked() const {
  const MDeviceTyping& typing = engine().shared<MDeviceTyping>();
  // No untyped slot can match, since 11 is not a digit; all seven must be filled.
  for (size_t k = 0; k < kSlots; ++k)
    if (typing.num_t[k] != num[k]) return false;
  return true;
}

void MDevice::fail(int d) {
  Engine& e = engine();
  // The first call restarts t2, and the device closes at second 3, before t2 can exceed 4 again,
  // so the sound plays once.
  if (t2 > kResultSoundAfter) {
    if (AudioSource* s = snd_cpass.get()) s->playOneShot(a_failed, 1);
    t2 = 0;
  }
  // update shows text3 again earlier in each frame, so it has to be hidden on every call.
  show(text3, false);
  attoff = false;
  show(failed, true);
  if (Mission_MainCar* car = carOf(e)) {
    car->destroyed = true;
    car->CarDestryed();
  }
  show(ModoMenu, false);
  if (d == 1) {
    if (Animator* a = anim.get()) a->play(kEndState, 0);
    attoff = false;
  }
  if (d == 3) {
    show(mainGUI, true);
    e.shared<AudioMixer>().setFloat("EngineVol", 0);
    show(but_carin, false);
    close();
  }
}

void MDevice::pass(int d) {
  Engine& e = engine();
  if (t2 > kResultSoundAfter) {
    if (AudioSource* s = snd_cpass.get()) s->playOneShot(a_passed, 1);
    t2 = 0;
  }
  show(text3, false);
  show(passed, true);
  attoff = false;
  // Inside this class GameGUI names the holder field, so the HUD type needs its dd:: prefix.
  if (dd::GameGUI* gui = hudOf(GameGUI)) {
    show(gui->mesMissionFailed, false);
    show(gui->mesMissionPassed, false);
  }
  // d was taken before t2 restarted, so the first call has 10 or more and skips both timed steps.
  // takeParkedCar must be done before beginDrive at second 3, because it also removes any spawned
  // mission car.
  if (d == 1) {
    if (Animator* a = anim.get()) a->play(kEndState, 0);
    attoff = false;
    show(ModoMenu, false);
    mission::takeParkedCar(e);
  }
  if (d == 3) {
    show(mainGUI, true);
    mainGame(e).CameraPlayer = false;
    show(CarGUI, true);
    show(PlayerGUI, false);
    mission::beginDrive(e);
    close();
  }
}

void MDevice::close() {
  t1 = kClosed;
  gameObject().setActive(false);
}

}  // namespace dd
