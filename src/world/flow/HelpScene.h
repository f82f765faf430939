#pragma once
#include "engine/core/Component.h"
#include "world/flow/HeldSceneLoad.h"

namespace dd {

// The first play's help: marks the help as shown (saved with the next save) and moves on
// to the loading screen after at least 54 seconds.
class HelpScene : public Behaviour {
 public:
  static constexpr float kMinShownS = 54;

  void start() override;
  void update() override;
  float sceneLoadingTimer() const { return load_.sceneLoadingTimer; }

 private:
  HeldSceneLoad load_;
};

}  // namespace dd
