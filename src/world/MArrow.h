#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// The 3D guidance arrow: turns smoothly, about the world's up axis only, toward the
// destination the world controller gives it. Without a destination, or standing right
// above it, it keeps its heading.
class MArrow : public Behaviour {
 public:
  static constexpr float kTurnRate = 5;  // fraction of the remaining turn per second

  Ref<GameObject> DestZone;

  void update() override;
};

}  // namespace dd
