#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Image;
class LoadingScene;

// Fills the loading screen's bar from the pending load and the time waited.
class LoadingBar : public Behaviour {
 public:
  Ref<LoadingScene> loading;
  Ref<Image> fill;
  void update() override;
};

}  // namespace dd
