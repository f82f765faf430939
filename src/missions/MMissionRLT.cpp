/*
 * Counts shown time, then zeroes the timer before closing for the next showing.
 */
#include "missions/MMissionRLT.h"

#include "engine/core/Engine.h"

namespace dd {

void MMissionRLT::update() {
  timerOff += engine().time().deltaTime();
  if (timerOff <= kShownS) return;
  timerOff = 0;
  gameObject().setActive(false);
}

}  // namespace dd
