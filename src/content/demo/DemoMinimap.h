#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace dd {

// Shows a camera's target texture in the top-right corner of the screen, framed.
class DemoMinimap : public Behaviour {
 public:
  std::shared_ptr<RenderTarget> image;
  float sizePx = 230;
  float marginPx = 16;
  void lateUpdate() override;
};

}  // namespace dd
