#pragma once
#include "engine/core/Component.h"

namespace dd {

// When created: no vertical sync, 60 frames per second.
class framerate : public Behaviour {
 public:
  static constexpr int kTargetFps = 60;
  void awake() override;
};

}  // namespace dd
