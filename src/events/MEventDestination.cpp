/*
 * Runs the end of a delivery, from the car's arrival to the reward. onTriggerEnter() accepts the
 * arrival if this zone is the running event's destination, and arrive() sets zoneEntered. That
 * flag lets update() run the closing timer, which first shows the success message and then calls
 * finish(). finish() opens the reward panel, returns the world to free ride and clears the flag
 * for the next run.
 */
#include "events/MEventDestination.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "events/MEventRLT.h"
#include "state/GameConstants.h"
#include "state/GameState.h"
#include "world/Game.h"
#include "world/Show.h"
#include "world/hud/GameGUI.h"

namespace dd {

bool MEventDestination::isCurrentRun() const {
  // A destination left shown by another run, or reached in a mission, does nothing.
  GameState& w = gameState(engine());
  GameGUI* hud = GameGUIRef.get();
  Game* game = hud ? hud->GameSC.get() : nullptr;
  return w.missionPreStart == MissionPhase::Event && game && game->DestZoneEvent == &gameObject();
}

void MEventDestination::onTriggerEnter(Collider& other) {
  if (other.gameObject().name() != "ScoreZone" || !car_.enter(other)) return;
  // The zoneEntered test keeps a car that leaves and returns during the closing seconds from
  // restarting them.
  if (!zoneEntered && isCurrentRun()) arrive();
}

void MEventDestination::onTriggerExit(Collider& other) {
  if (other.gameObject().name() == "ScoreZone") car_.exit(other);
}

void MEventDestination::onDisable() { car_.clear(); }

void MEventDestination::arrive() {
  // Needs no null check, because isCurrentRun() has just reached the game through this same HUD.
  GameGUI* hud = GameGUIRef.get();
  show(hud->mesEventPassed, false);
  show(hud->mesEventStart, false);
  guiTimer = 0;
  zoneEntered = true;
  hud->mainTimer = 0;
  // From here the run is won: the countdown neither shows nor fails it.
  hud->eventArrived = true;
}

void MEventDestination::update() {
  if (!zoneEntered) return;
  GameGUI* hud = GameGUIRef.get();
  if (!hud) return;
  guiTimer += engine().time().deltaTime();
  // Whole seconds pick the stage: 0.4 floors to 0 and shows the message, 1.9 floors to 1 and just
  // waits, and 2.0 floors to 2 and finishes.
  guiTimerF = std::floor(guiTimer);
  if (guiTimerF == 0) {
    show(hud->mainGUI, false);
    show(hud->missionTimer, false);
    show(hud->mesEventPassed, true);
  }
  if (guiTimerF > 1) finish();
}

void MEventDestination::finish() {
  GameGUI* hud = GameGUIRef.get();
  show(hud->arrow_dest, false);
  show(hud->missionTimer, false);
  if (GameObject* panel = event_rlt.get()) {
    // The panel is switched on before its reward is drawn, since its own update() has to run to
    // close it again.
    panel->setActive(true);
    if (auto* reward = panel->get<MEventRLT>()) reward->dailyRLTStart();
  }
  show(hud->mainGUI, true);
  hud->eventArrived = false;
  gameState(engine()).missionPreStart = MissionPhase::FreeRide;
  zoneEntered = false;
  // Left to the end, after the run's state is reset; switching off also clears the car's presence
  // through onDisable().
  gameObject().setActive(false);
}

}  // namespace dd
