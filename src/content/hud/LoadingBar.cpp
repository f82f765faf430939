/*
 * Copies the load's progress to the bar while both references are set.
 */
#include "content/hud/LoadingBar.h"

#include "engine/ui/Image.h"
#include "world/flow/LoadingScene.h"

namespace dd {

void LoadingBar::update() {
  if (fill && loading) fill->fillAmount = loading->progress();
}

}  // namespace dd
