#pragma once
// Keeps the distant skyline where a city would be: the backdrop ring follows the main camera
// (centred on it, radius just inside its far clip), and the fog and the chunks' draw ranges
// follow the far clip, so a shorter view distance from the settings still ends in haze with
// towers on the horizon rather than at a cut edge.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace dd {
class Camera;
}

namespace dd::city {

class CitySkyline : public Behaviour {
 public:
  // A renderer whose draw range is capped at fixedMaxM (0: a share of the far clip only).
  void addRenderer(MeshRenderer& renderer, float fixedMaxM = 0);

  void lateUpdate() override;

  // The camera the player sees the world through: the deepest enabled perspective camera
  // that draws to the screen. Null when there is none.
  static Camera* mainCamera(Engine& engine);

 private:
  void applyFarClip(float farClipM);

  struct Ranged {
    Ref<MeshRenderer> renderer;
    float fixedMaxM = 0;
  };
  std::vector<Ranged> renderers_;
  float appliedFarClipM_ = -1;
};

}  // namespace dd::city
