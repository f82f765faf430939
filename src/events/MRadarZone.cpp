/*
 * Keeps one shared flag in step with the car's stay in the trigger, with car_ deciding which
 * collider events count.
 */
#include "events/MRadarZone.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "events/EventKit.h"
#include "state/GameConstants.h"
#include "state/GameState.h"
#include "state/MainGameState.h"

namespace dd {

void MRadarZone::onDisable() {
  // A zone the car is not in leaves the shared flag alone.
  if (!car_.empty()) gameState(engine()).RadarZoneEntered = false;
  car_.clear();
}

void MRadarZone::onTriggerEnter(Collider& other) {
  if (!events::isCarCollider(other) || !car_.enter(other)) return;
  // Strictly above: exactly 80 km/h gives no flash.
  if (double(mainGame(engine()).carSpeed) / double(kShownPerKmh) > kFlashAboveKmh)
    events::playClip(photoAnim, "radarphoto");
  gameState(engine()).RadarZoneEntered = true;
}

void MRadarZone::onTriggerExit(Collider& other) {
  if (events::isCarCollider(other) && car_.exit(other)) gameState(engine()).RadarZoneEntered = false;
}

}  // namespace dd
