/*
 * Turns the offer a spot has left in the world state into a running delivery. startEvent() takes
 * the kind and time limit from there, prepares the HUD's timer and messages, shows the destination
 * and moves the phase to Event.
 */
#include "events/MEventStart.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "events/EventTexts.h"
#include "state/GameConstants.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "state/Texts.h"
#include "world/Game.h"
#include "world/Show.h"
#include "world/hud/GameGUI.h"

namespace dd {

void MEventStart::update() {
  if (gameState(engine()).missionPreStart != MissionPhase::FreeRide) gameObject().setActive(false);
}

void MEventStart::onPointerClick(const PointerEventData&) { startEvent(); }

void MEventStart::startEvent() {
  Engine& e = engine();
  GameState& w = gameState(e);
  dd::GameGUI* hud = GameGUI ? GameGUI->get<dd::GameGUI>() : nullptr;
  Game* game = GameSC ? GameSC->get<Game>() : nullptr;
  if (!hud || !game) return;
  // Old result messages are hidden even when the click goes on to start nothing.
  show(hud->mesEventFailed, false);
  show(hud->mesEventPassed, false);
  // eventType returns to 0 when the car leaves its spot, so a late click is refused here.
  if (w.eventType != kDeliveryEvent || w.missionPreStart != MissionPhase::FreeRide) return;
  if (Text* t = hud->mesEventStartText.get()) t->text = tr(e, events::kPackageDelivery);
  show(hud->mesEventStart, true);
  hud->timerHealthOn = true;
  hud->missionTime = static_cast<float>(w.eventNTime);
  // A run starts from its full time: the last run may have left the elapsed time running.
  hud->mainTimer = 0;
  hud->eventArrived = false;
  show(game->DestZoneEvent, true);
  // This phase lets the destination accept the car, and makes update() hide the button.
  w.missionPreStart = MissionPhase::Event;
}

}  // namespace dd
