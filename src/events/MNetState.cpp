/*
 * Runs one network zone's cycle of hold, reward and cooldown. Physics callbacks track the car and
 * feed hold(), which fills timerNet and calls complete() when it is full. complete() writes the
 * cooldown into the shared array, and update() counts it down until the zone is ready again.
 * netDestroyed separates the two halves: while it is set, holding does nothing.
 */
#include "events/MNetState.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "events/EventKit.h"
#include "events/MEventRLT.h"
#include "state/MainGameState.h"
#include "world/Show.h"

namespace dd {

// Returns a reference, so writes land in the shared state. The index is not checked here; start()
// switches the object off when it is out of range.
float& MNetState::entry() { return mainGame(engine()).netstates_a[size_t(netNum)]; }

void MNetState::showMarkers(bool on) {
  show(netIcon_map, on);
  show(netIcon_minimap, on);
}

void MNetState::start() {
  if (events::startCooldown(*this, mainGame(engine()).netstates_a, netNum, "network zone", netDestroyed,
                            netIcon_map, netIcon_minimap))
    events::setBar(loadingNet, 0);
}

void MNetState::update() {
  events::tickCooldown(entry(), engine().time().deltaTime(), netDestroyed, netIcon_map, netIcon_minimap);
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
  // A mission discards the progress and does not pause it.
  if (g.onMission) {
    resetHold();
    show(netIcon, false);
    return;
  }
  show(netIcon, true);
  // Moving empties the bar but leaves the sign up: six seconds held and then a roll forward means
  // starting from 0.
  if (g.carSpeed >= events::kStandingSpeed) {
    resetHold();
    return;
  }
  // Trigger stays arrive once per physics step, hence the fixed step time. Five seconds held gives
  // a bar of 0.5.
  timerNet += engine().time().fixedDeltaTime();
  events::setBar(loadingNet, timerNet / kBarFullS);
  if (timerNet > kHoldS) complete();
}

void MNetState::complete() {
  // The entry and netDestroyed belong together: with the entry still below the ready limit, the
  // next update() would clear the flag and free the zone.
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
