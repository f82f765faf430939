#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Camera;

// On the image that shows the minimap: keeps the minimap camera's picture about as sharp as
// the image is drawn on screen and no sharper, since a software rasteriser shades every
// pixel of it every frame. The size moves in steps, so a window being resized does not
// make a new picture each frame.
class MinimapResolution : public Behaviour {
 public:
  static constexpr int kStepPx = 32;
  static constexpr int kMinPx = 64;
  static constexpr int kMaxPx = 512;

  Ref<Camera> camera;

  // The picture's side for an image drawn this many pixels across.
  static int sideFor(float shownPx);
  void lateUpdate() override;
};

}  // namespace dd
