#include "content/hud/MessageFade.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace dd {

void MessageFade::onEnable() {
  if (graphics_.empty()) {
    // The panel's look as built: the fade scales each part's own opacity.
    graphics_ = gameObject().getAllInChildren<Graphic>(true);
    for (Graphic* g : graphics_) baseAlpha_.push_back(g->alpha());
  }
  shownS_ = 0;
  setFade(1);
}

void MessageFade::update() {
  shownS_ += engine().time().deltaTime();
  if (shownS_ <= kHoldS) return;
  float k = 1 - (shownS_ - kHoldS) / kFadeS;
  if (k > 0) {
    setFade(k);
    return;
  }
  setFade(1);  // ready for the next showing
  gameObject().setActive(false);
}

void MessageFade::setFade(float k) {
  for (size_t i = 0; i < graphics_.size(); ++i) graphics_[i]->setAlpha(baseAlpha_[i] * std::clamp(k, 0.0f, 1.0f));
}

}  // namespace dd
