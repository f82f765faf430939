/*
 * Runs the assigned tap once, on the first update having one.
 */
#include "content/scenes/AutoplayTaps.h"

namespace dd {

void AutoplayTaps::update() {
  if (done_ || !tap) return;
  done_ = true;
  tap();
}

}  // namespace dd
