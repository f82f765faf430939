#pragma once
#include "engine/core/Component.h"

namespace dd {

// A UI button's handler: through the loading screen toward the world.
class LoadWorldLevel : public Behaviour {
 public:
  void LoadWorldSceneBut();
  void onPointerClick(const PointerEventData& e) override { LoadWorldSceneBut(); }
};

}  // namespace dd
