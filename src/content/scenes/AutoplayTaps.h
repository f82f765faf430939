#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace dd {

// With --autopilot the game plays itself: the first frame of a menu scene does what the
// player's tap would (skip the intro, press play), so that an unattended run reaches the
// world through the real flow, saves included.
class AutoplayTaps : public Behaviour {
 public:
  std::function<void()> tap;
  void update() override;

 private:
  bool done_ = false;
};

}  // namespace dd
