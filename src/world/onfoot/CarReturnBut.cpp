/*
 * Switches from walking back to driving: clears CameraPlayer, brings the driving panel back and
 * hides the on-foot controls along with the garage and mission offers.
 */
#include "world/onfoot/CarReturnBut.h"

#include "engine/core/Engine.h"
#include "state/MainGameState.h"
#include "world/Show.h"

namespace dd {

void CarReturnBut::onPointerClick(const PointerEventData&) { Click(); }

void CarReturnBut::Click() {
  mainGame(engine()).CameraPlayer = false;
  door.play();
  show(but_garageopen, false);
  show(gdoor_error2_t, false);
  show(MainGUI, true);
  show(but_carin, false);
  show(PlayerGUI, false);
}

}  // namespace dd
