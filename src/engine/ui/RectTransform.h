#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd {

class GameObject;

// An axis-aligned rectangle in some local frame.
struct UiRect {
  glm::vec2 min{0};
  glm::vec2 size{0};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

// Where an element ended up: its rectangle in its own frame (origin at the pivot) and the
// matrix from that frame to screen pixels (origin bottom-left, y up).
struct UiLayout {
  glm::mat4 world{1};
  UiRect rect;
  float canvasScale = 1;  // screen pixels per reference pixel of the canvas above
  glm::vec2 toScreen(glm::vec2 local) const { return glm::vec2(world * glm::vec4(local, 0, 1)); }
  // Screen pixels per local unit along x (text bakes at this size, edges feather by it).
  float pixelsPerUnit() const;
};

// Places a UI element inside its parent's rectangle. The anchors are fractions of the
// parent's rectangle; the pivot is a fraction of this one. The object's Transform holds the
// rest: localPosition.xy is the anchored position (pivot relative to the anchor point, in
// reference pixels), localRotation and localScale turn and scale the element about its pivot.
// Keeping them on the Transform lets animations and game code move UI like any object;
// Transform::position() of a UI object is not in screen pixels: use worldPosition() here.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100, 100};  // size minus the anchors' span

  glm::vec2 anchoredPosition() const;
  void setAnchoredPosition(glm::vec2 p);
  void setAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Stretches over the parent with margins: offsetMin from its lower left corner,
  // offsetMax from its upper right (negative to stay inside).
  void stretch(glm::vec2 offsetMin = {0, 0}, glm::vec2 offsetMax = {0, 0});

  // The layout from the canvas down, computed now.
  UiLayout layout() const;
  // This element's layout inside a parent laid out as given.
  UiLayout layoutIn(const UiLayout& parent) const;
  UiRect rect() const { return layout().rect; }
  glm::vec2 size() const { return rect().size; }

  glm::vec2 worldPosition() const;             // the pivot, screen pixels
  void setWorldPosition(glm::vec2 screen);     // moves the anchored position to put it there
  std::array<glm::vec2, 4> worldCorners() const;  // screen pixels, counter-clockwise from bottom-left
  // The screen point in this element's frame; false when the element is degenerate.
  bool screenToLocal(glm::vec2 screen, glm::vec2& local) const;
  bool containsScreenPoint(glm::vec2 screen) const;
};

// The layout of any object under a canvas: a Canvas gives the whole screen, an object with a
// RectTransform is placed inside its parent, any other object passes its parent's through.
UiLayout uiLayoutOf(const GameObject& object);
// The layout its parent gives an object (the screen at scale 1 for a root).
UiLayout uiParentLayoutOf(const GameObject& object);

}  // namespace dd
