#include "events/MEvent.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "events/EventKit.h"
#include "state/GameConstants.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "world/Game.h"
#include "world/Show.h"

namespace dd {

void MEvent::start() {
  mainGame = engine().find("MainGame");
  gameSC = engine().find("GameSC");
  if (Game* game = gameSC ? gameSC->get<Game>() : nullptr) {
    gameCamera1 = game->cam1;
    gameCamera2 = game->cam2;
  }
}

void MEvent::update() { events::faceCamera(engine(), eventIco, gameCamera1, gameCamera2); }

void MEvent::onTriggerStay(Collider& other) {
  if (!events::isCarCollider(other) || !car_.stay(other)) return;
  GameState& w = gameState(engine());
  // Only a free ride is offered an event: the spots are hidden during runs, but a spot
  // shown again around a standing car must not offer one on top of a mission.
  if (dd::mainGame(engine()).carSpeed >= events::kStandingSpeed || w.missionPreStart != MissionPhase::FreeRide) return;
  show(eventGuiIco, true);
  w.eventType = typeEvent;
  w.eventNTime = numTimerEvent;
  if (Game* game = gameSC ? gameSC->get<Game>() : nullptr) {
    game->SpownPointEvent = eventSpownPos;
    game->DestZoneEvent = DestZone;
  }
}

void MEvent::onTriggerExit(Collider& other) {
  if (events::isCarCollider(other) && car_.exit(other)) withdrawOffer();
}

void MEvent::onDisable() {
  // A hidden spot hears no exit: the car it held is let go here.
  if (!car_.empty()) withdrawOffer();
  car_.clear();
}

void MEvent::withdrawOffer() {
  gameState(engine()).eventType = 0;
  show(eventGuiIco, false);
}

}  // namespace dd
