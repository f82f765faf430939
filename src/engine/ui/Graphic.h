#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"

namespace dd {

// What a graphic needs to draw itself this frame.
struct UiDrawContext {
  UiLayout layout;
  glm::vec4 clipRect{0, 0, 1e9f, 1e9f};  // screen pixels x, y, w, h
};

// Anything the UI draws: an image or a text. Draws in hierarchy order (later is on top) and,
// when it is a raycast target, takes the pointer hits over its rectangle, so that what lies
// beneath gets none.
class Graphic : public Component {
 public:
  glm::vec4 color{1};
  bool raycastTarget = true;
  // Multiplied into the colour by buttons and toggles (pressed, disabled) so that it does not
  // fight the colour set by game code or animations.
  glm::vec4 tint{1};

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  glm::vec4 drawColor() const { return color * tint; }

  virtual void populate(DrawList2D& out, const UiDrawContext& ctx) = 0;
  // Whether a point in the element's frame hits it.
  virtual bool hits(glm::vec2 local, const UiRect& rect) const { return rect.contains(local); }
};

}  // namespace dd
