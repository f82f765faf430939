/*
 * Draws a random reward, adds it to the shared game state at once and shows its picture for a few
 * seconds. The panel's timer affects the display alone, not the grant.
 */
#include "events/MEventRLT.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "state/MainGameState.h"

namespace dd {

void MEventRLT::grant(Engine& engine, int reward) {
  MainGameState& g = mainGame(engine);
  switch (reward) {
    case 0: ++g.pl_keys_2; break;
    case 1: ++g.pl_keys_3; break;
    case 2: ++g.pl_keys_4; break;
    case 3: ++g.pl_repair; break;
    case 4: g.pl_money += kMoneyReward; break;
    default: break;
  }
}

void MEventRLT::dailyRLTStart() {
  randInt = engine().random().range(0, kRewards);
  // A missing picture slot leaves the old sprite in place; the reward is still granted.
  if (Image* i = imageKeyRand.get(); i && size_t(randInt) < spriteRandReward.size())
    i->sprite = spriteRandReward[size_t(randInt)];
  grant(engine(), randInt);
  // A new reward on an open panel gets the full display time again.
  timerOff = 0;
}

void MEventRLT::update() {
  timerOff += engine().time().deltaTime();
  if (timerOff <= kShownS) return;
  timerOff = 0;
  gameObject().setActive(false);
}

}  // namespace dd
