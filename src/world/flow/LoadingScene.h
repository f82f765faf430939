#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "world/flow/HeldSceneLoad.h"

namespace dd {

class GameObject;

// The loading screen between the garage and the world. Coming from the start screen or
// the world it saves first and opens the garage; coming from the garage it opens the
// world. Either way it shows for at least 6 seconds.
class LoadingScene : public Behaviour {
 public:
  static constexpr float kMinShownS = 6;

  Ref<GameObject> nonetMessage, nonetIco;

  void start() override;
  void update() override;
  float sceneLoadingTimer() const { return load_.sceneLoadingTimer; }
  float progress() const { return load_.progress(kMinShownS); }

 private:
  HeldSceneLoad load_;
};

}  // namespace dd
