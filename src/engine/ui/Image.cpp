/*
 * Draws an image as one shape filled with a colour, a sprite or a render target, and decides which
 * points hit it. populate() picks the picture source, fits the rectangle through drawnRect(), cuts
 * it for a partial fill and hands the result to a ShapeBuilder. hits() tests the rectangle it is
 * given, not the fitted one.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/Shapes.h"

namespace dd {

UiRect Image::drawnRect(const UiRect& rect) const {
  UiRect r = rect;
  if (preserveAspect && sprite && sprite->sizePixels.x > 0 && sprite->sizePixels.y > 0) {
    float aspect = static_cast<float>(sprite->sizePixels.x) / static_cast<float>(sprite->sizePixels.y);
    glm::vec2 size = r.size;
    // Shrinks the side that is too long: a 200x100 sprite in a 300x100 rectangle is drawn 200x100,
    // and in a 100x100 one 100x50.
    if (size.x / std::max(size.y, 1e-6f) > aspect) size.x = size.y * aspect;
    else size.y = size.x / aspect;
    r = {r.center() - size * 0.5f, size};
  }
  return r;
}

void Image::populate(DrawList2D& out, const UiDrawContext& ctx) {
  glm::vec4 c = drawColor();
  if (c.a <= 0) return;
  UiRect r = drawnRect(ctx.layout.rect);
  DrawCommand2D state;
  state.clipRect = ctx.clipRect;
  glm::vec4 uv{0, 0, 1, 1};
  // The render texture wins over the sprite and is shown whole; with no source at all the shape is
  // plain colour.
  if (renderTexture) {
    state.target = renderTexture;
  } else if (sprite && sprite->target) {
    state.target = sprite->target;
    uv = sprite->uvRect;
  } else if (sprite && sprite->texture) {
    state.texture = sprite->texture;
    uv = sprite->uvRect;
  }
  // The sprite maps onto the drawn rectangle, which preserveAspect may have shrunk.
  UiLayout l = ctx.layout;
  l.rect = r;
  if (this->shape == ImageShape::Rect) {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    // A bar cuts the picture rather than squeezing it.
    l.rect.size.x *= fill;
    // Cuts u by the same share as the width: u from 0.25 to 0.75 at half fill ends at 0.5.
    uv.z = uv.x + (uv.z - uv.x) * fill;
  }
  ShapeBuilder shape(l, c, uv);
  switch (this->shape) {
    case ImageShape::Rect: shape.rect(l.rect); break;
    case ImageShape::RoundedRect: shape.roundedRect(r, cornerRadius); break;
    case ImageShape::Circle: shape.ellipse(r); break;
    case ImageShape::Ring: shape.ring(r, ringThickness); break;
    case ImageShape::Arrow: shape.arrow(r); break;
  }
  shape.commit(out, state);
}

bool Image::hits(glm::vec2 local, const UiRect& rect) const {
  if (!rect.contains(local)) return false;
  if (shape != ImageShape::Circle && shape != ImageShape::Ring) return true;
  glm::vec2 half = rect.size * 0.5f;
  // Scales the rectangle to a unit circle, so a ring's hole counts as a hit. In a 200x100
  // rectangle, (90, 40) from the centre gives 0.81 + 0.64 and misses.
  glm::vec2 d = (local - rect.center()) / glm::max(half, glm::vec2(1e-6f));
  return glm::dot(d, d) <= 1.0f;
}

}  // namespace dd
