/*
 * Sums frame time and activates one page by it: at 9 seconds each, 20 seconds gives index 2,
 * wrapping round.
 */
#include "content/hud/HelpPages.h"

#include "engine/core/Engine.h"

namespace dd {

void HelpPages::update() {
  timeS_ += engine().time().deltaTime();
  if (pages.empty()) return;
  size_t current = static_cast<size_t>(timeS_ / pageSeconds) % pages.size();
  for (size_t i = 0; i < pages.size(); ++i)
    if (GameObject* p = pages[i].get()) p->setActive(i == current);
}

}  // namespace dd
