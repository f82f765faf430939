#pragma once
#include "engine/core/Component.h"

namespace dd {

// A street prop the car can knock over: a hit by the player's car plays the prop's own
// sound and removes it 5 seconds later. Every hit plays and waits again; the first wait to
// end removes it.
class Props : public Behaviour {
 public:
  static constexpr float kRemoveAfterS = 5;

  bool destroyed = false;

  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace dd
