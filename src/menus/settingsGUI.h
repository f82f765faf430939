#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

// Applies the stored graphics preset, volumes and ambient occlusion as its scene starts.
class settingsGUI : public Behaviour {
 public:
  Ref<GameObject> volumeObj;  // the scene's post-processing volume (ambient occlusion)

  void awake() override;
};

}  // namespace dd
