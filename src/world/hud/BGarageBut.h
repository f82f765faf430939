#pragma once
#include "engine/core/Component.h"

namespace dd {

// Back to the garage: out of the walking view, sounds back on, through the loading screen
// (which saves on the way, coming from the world), and never left paused.
class BGarageBut : public Behaviour {
 public:
  void onPointerClick(const PointerEventData& e) override;
  void Click();
};

}  // namespace dd
