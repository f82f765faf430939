/*
 * Sets carhealth to exactly 100 whatever it was, takes one from pl_repair, hides its own button
 * and plays the sound if a source is set.
 */
#include "world/hud/Repair.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "state/GameState.h"
#include "state/MainGameState.h"

namespace dd {

void Repair::onPointerClick(const PointerEventData&) { Click(); }

void Repair::Click() {
  gameState(engine()).carhealth = 100;
  mainGame(engine()).pl_repair -= 1;
  gameObject().setActive(false);
  if (AudioSource* s = snd_repair.get()) s->playOneShot(a_repair, 1);
}

}  // namespace dd
