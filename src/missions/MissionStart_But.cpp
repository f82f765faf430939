/*
 * Turns a press into a mission start in two stages. Click() checks the key counter, takes one key,
 * swaps the controls on screen and calls mission::takeParkedCar; update() then counts out the
 * delay and calls mission::beginDrive. but_pressed links the two: while it is set, further presses
 * are ignored and the check on the parked car is suspended.
 */
#include "missions/MissionStart_But.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "missions/KeyKinds.h"
#include "missions/MissionBegin.h"
#include "missions/Mission_MainCar.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "world/Show.h"
#include "world/hud/GameGUI.h"

namespace dd {

namespace {

constexpr const char* kReturnKey = "return";

dd::GameGUI* hudOf(const Ref<GameObject>& holder) {
  GameObject* o = holder.get();
  return o ? o->get<dd::GameGUI>() : nullptr;
}

}  // namespace

void MissionStart_But::onPointerClick(const PointerEventData&) { Click(); }

void MissionStart_But::Click() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  GameState& w = gameState(e);
  if (but_pressed) return;  // a sequence runs: the press is ignored, the key spent once
  timerStart = 0;
  dd::GameGUI* gui = hudOf(GameGUI);
  if (gui) {
    show(gui->mesMissionFailed, false);
    show(gui->mesMissionPassed, false);
  }
  int* counter = keys::counterFor(g, w.missionCarType);
  // This return and the one below come before any mission state is changed, so a refused press
  // costs no key.
  if (!counter) return;
  if (*counter < 1) {
    show(MissionNoKeysMes, true);
    return;
  }
  w.MissionPreStarted = true;
  if (Image* i = but_in_raycast.get()) i->raycastTarget = false;
  but_pressed = true;
  g.CameraPlayer = false;
  *counter -= 1;
  show(CarGUI, true);
  show(PlayerGUI, false);
  if (AudioSource* s = snd_cpass.get()) s->playOneShot(a_passed, 1);
  mission::takeParkedCar(e);
  e.shared<AudioMixer>().setFloat("EngineVol", kSilentDb);
}

bool MissionStart_But::carStillThere() const {
  GameObject* body = gameState(engine()).missionCarBody.get();
  if (!body || body->destroyed() || !body->activeInHierarchy()) return false;
  auto* car = body->get<Mission_MainCar>();
  return car && !car->destroyed;
}

void MissionStart_But::update() {
  Engine& e = engine();
  timerStart += e.time().deltaTime();
  // timerStart also grows while the offer just waits, so the time alone proves nothing; Click()
  // zeroes it, which makes this three seconds from the press.
  if (timerStart > kStartDelayS && but_pressed) {
    mission::beginDrive(e);
    but_pressed = false;
    // Restored before the object goes inactive, so that the next offer can be pressed again.
    if (Image* i = but_in_raycast.get()) i->raycastTarget = true;
    if (dd::GameGUI* gui = hudOf(GameGUI)) show(gui->but_carin, false);
    gameObject().setActive(false);
    return;
  }
  // The offer never outlives its car (ruined, hidden with the others or gone).
  if (!but_pressed && !carStillThere()) {
    gameObject().setActive(false);
    return;
  }
  if (!but_pressed && e.input().keyDown(kReturnKey)) Click();
}

}  // namespace dd
