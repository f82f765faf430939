#include "events/MNetState.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "events/DailyCheck.h"
#include "events/EventKit.h"
#include "events/MEventRLT.h"
#include "state/MainGameState.h"
#include "world/Show.h"

namespace dd {

float& MNetState::entry() { return mainGame(engine()).netstates_a[size_t(netNum)]; }

void MNetState::showMarkers(bool on) {
  show(netIcon_map, on);
  show(netIcon_minimap, on);
}

void MNetState::start() {
  if (!DailyCheck::usableIndex(engine(), netNum, mainGame(engine()).netstates_a, "network zone")) {
    showMarkers(false);
    gameObject().setActive(false);
    return;
  }
  events::setBar(loadingNet, 0);
  if (entry() >= events::kReadyBelow) {
    netDestroyed = true;
    showMarkers(false);
  }
}

void MNetState::update() {
  if (events::coolDown(entry(), engine().time().deltaTime())) return;
  netDestroyed = false;
  showMarkers(true);
}

void MNetState::onDisable() {
  car_.clear();
  show(netIcon, false);
  timerNet = 0;
  events::setBar(loadingNet, 0);
}

void MNetState::resetHold() {
  timerNet = 0;
  events::setBar(loadingNet, 0);
}

void MNetState::onTriggerEnter(Collider& other) {
  if (events::isCarCollider(other)) car_.enter(other);
}

void MNetState::onTriggerStay(Collider& other) {
  if (events::isCarCollider(other) && car_.stay(other) && !netDestroyed) hold();
}

void MNetState::onTriggerExit(Collider& other) {
  if (!events::isCarCollider(other) || !car_.exit(other)) return;
  show(netIcon, false);
  resetHold();
}

void MNetState::hold() {
  MainGameState& g = mainGame(engine());
  if (g.onMission) {
    resetHold();
    show(netIcon, false);
    return;
  }
  show(netIcon, true);
  if (g.carSpeed >= events::kStandingSpeed) {
    resetHold();
    return;
  }
  timerNet += engine().time().fixedDeltaTime();
  events::setBar(loadingNet, timerNet / kBarFullS);
  if (timerNet > kHoldS) complete();
}

void MNetState::complete() {
  entry() = kCooldownS;
  events::playClip(netComplete_t, "netComplete");
  if (GameObject* panel = event_rlt.get()) {
    panel->setActive(true);
    if (auto* reward = panel->get<MEventRLT>()) reward->dailyRLTStart();
  }
  events::playOnHud(GameGUIRef, audioClip);
  showMarkers(false);
  show(netIcon, false);
  netDestroyed = true;
  // Else a car still standing here when the cooldown ends would complete again at once.
  resetHold();
}

}  // namespace dd
