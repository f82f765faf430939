#pragma once
#include "engine/core/Component.h"

namespace dd {

// The car's heading icon on the minimap: lies flat (pitched 270 degrees to face the
// minimap camera above) and turns with the car's camera target. Without a target it keeps
// its last heading.
class MinimapIco : public Behaviour {
 public:
  static constexpr float kFlatPitchDeg = 270;

  void update() override;
};

}  // namespace dd
