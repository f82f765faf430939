#pragma once
#include "engine/core/Component.h"

namespace dd {

// Scrolls the main texture of its object's renderer so the water runs down the cascade.
class waterfall : public Behaviour {
 public:
  static constexpr float kScrollPerSecond = 0.3f;  // texture heights a second

  float curY = 0;  // vertical texture offset, kept in [0, 1)

  void awake() override;
  void fixedUpdate() override;
};

}  // namespace dd
