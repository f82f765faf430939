/*
 * Drives a scale bump and a fade from one clock, timeS_. Play sets the clock, update advances it
 * to durationS, and both then call apply, which works out scale and alpha from the clock alone and
 * playing_.
 */
#include "world/hud/PopAnimation.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace dd {

void PopAnimation::Play(const std::string&, int, float normalizedTime) {
  playing_ = true;
  timeS_ = std::clamp(normalizedTime, 0.0f, 1.0f) * durationS;
  apply();
}

void PopAnimation::Play() { Play("", 0, 0); }

void PopAnimation::start() { apply(); }

void PopAnimation::update() {
  if (!playing_) return;
  timeS_ += engine().time().deltaTime();
  if (timeS_ >= durationS) {
    // Stopped at the exact end before apply runs, so the last frame draws alpha 0.
    timeS_ = durationS;
    playing_ = false;
  }
  apply();
}

void PopAnimation::apply() {
  float scale = 1;
  // With growS 0.1 and peakScale 1.5, the scale is 1.25 at 0.05 s, 1.5 at 0.1 s and 1 again from
  // 0.2 s.
  if (timeS_ < growS)
    scale = 1 + (peakScale - 1) * (timeS_ / growS);
  else if (timeS_ < 2 * growS)
    scale = peakScale - (peakScale - 1) * ((timeS_ - growS) / growS);
  // The lower bound avoids dividing by zero when holdS equals durationS.
  float fadeS = std::max(durationS - holdS, 1e-3f);
  float alpha = timeS_ <= holdS ? 1.0f : std::max(0.0f, 1 - (timeS_ - holdS) / fadeS);
  if (!playing_ && timeS_ >= durationS) alpha = 0;
  if (!playing_ && timeS_ == 0) alpha = 0;  // never played: nothing to show
  transform().setLocalScale({scale, scale, 1});
  for (Graphic* g : gameObject().getAllInChildren<Graphic>(true)) g->setAlpha(alpha);
}

}  // namespace dd
