#include "world/onfoot/CarReturnBut.h"

#include "engine/core/Engine.h"
#include "state/MainGameState.h"

namespace dd {

namespace {
void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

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
