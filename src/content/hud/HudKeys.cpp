/*
 * Turns key presses into the clicks of the matching HUD buttons. Each frame update reads which
 * panels show, sets the top buttons from that, then tests the keys in order of priority: pause,
 * map, and last the driving and walking keys. The state is read before any key acts, so what a key
 * changes shows in the top buttons a frame later.
 */
#include "content/hud/HudKeys.h"

#include "content/hud/FullMapView.h"
#include "engine/core/Engine.h"
#include "state/MainGameState.h"
#include "vehicle/CameraBut.h"
#include "vehicle/GameKeys.h"
#include "world/hud/CarReset.h"
#include "world/hud/GameGUI.h"
#include "world/hud/PuaseBut.h"
#include "world/onfoot/CarEnterBut.h"
#include "world/Show.h"
#include "world/onfoot/CarReturnBut.h"

namespace dd {

void HudKeys::update() {
  const Input& in = engine().input();
  const MainGameState& g = mainGame(engine());
  FullMapView* fullMap = map.get();
  const bool mapOpen = fullMap && fullMap->isOpen();
  auto shown = [](const Ref<GameObject>& o) { return o && o->activeSelf(); };
  const bool playing = shown(drivingPanel) || shown(walkingPanel);
  show(topButtons, playing);
  if (in.keyDown(keys::kPause)) {
    // With the map open, the pause key only closes it; the game is not paused by the same press.
    if (mapOpen) fullMap->close();
    else if (PuaseBut* p = pause.get(); p && (playing || g.pauseOn != 0)) p->Click();
    return;
  }
  if (g.pauseOn != 0) return;
  if (in.keyDown(keys::kMap) && fullMap && (playing || mapOpen)) {
    fullMap->toggle();
    return;
  }
  // The remaining keys need a driving or walking panel on screen and no map over it.
  if (mapOpen || !playing) return;
  if (in.keyDown(keys::kView) && !g.CameraPlayer) nextView();
  if (in.keyDown(keys::kOutOrIn)) getOutOrIn();
  if (in.keyDown(keys::kResetCar))
    if (CarReset* r = reset.get()) r->Reset();
}

void HudKeys::nextView() {
  // The view is read once, before any click. From 2 both calls run: the first goes back to near,
  // from where the second can go inside. From 1 only the first runs, from any other view only the
  // second.
  const int view = mainGame(engine()).CameraType;
  GameGUI* hud = gui.get();
  CameraBut* inside = interior.get();
  // The view button swaps near and far; the interior button goes inside from near, and
  // back to near from anywhere else.
  if (view == 1 || view == 2)
    if (hud) hud->BTNCamChange();
  if (view != 1 && inside) inside->onPointerClick({});
}

void HudKeys::getOutOrIn() {
  // Only a button that is active in the hierarchy answers, so the key works just when the player
  // could click it. Getting out is tried first and returns, so one press never does both.
  if (CarEnterBut* out = getOut.get(); out && out->gameObject().activeInHierarchy()) {
    out->Click();
    return;
  }
  if (CarReturnBut* back = getIn.get(); back && back->gameObject().activeInHierarchy()) back->Click();
}

}  // namespace dd
