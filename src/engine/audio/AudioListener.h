#pragma once
#include "engine/core/Component.h"

namespace dd {

// The ears of the scene: 3D sources are heard from this object's position and facing.
// The first active listener wins; with none, the ears sit at the origin facing +z.
class AudioListener : public Component {
 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace dd
