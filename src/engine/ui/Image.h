#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace dd {

class RenderTarget;

enum class ImageShape { Rect, RoundedRect, Circle, Ring, Arrow };

// A coloured rectangle or procedural shape, optionally showing a sprite or a camera's
// render texture (the minimap) through it.
class Image : public Graphic {
 public:
  ImageShape shape = ImageShape::Rect;
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<RenderTarget> renderTexture;  // drawn instead of the sprite when set
  float cornerRadius = 12;   // RoundedRect, reference pixels
  float ringThickness = 8;   // Ring, reference pixels
  float fillAmount = 1;      // 0..1 of the width from the left (bars); Rect only
  bool preserveAspect = false;  // fits the sprite inside the rectangle

  void populate(DrawList2D& out, const UiDrawContext& ctx) override;
  bool hits(glm::vec2 local, const UiRect& rect) const override;

 private:
  UiRect drawnRect(const UiRect& rect) const;
};

}  // namespace dd
