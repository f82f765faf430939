#pragma once
#include "engine/core/Component.h"
#include "world/flow/HeldSceneLoad.h"

namespace dd {

// The start screen: loads the save, then after at least 3 seconds the loading screen.
class StarScene : public Behaviour {
 public:
  static constexpr float kMinShownS = 3;

  void start() override;
  void update() override;
  const HeldSceneLoad& pending() const { return load_; }

 private:
  HeldSceneLoad load_;
};

}  // namespace dd
