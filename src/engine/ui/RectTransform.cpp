/*
 * Computes where UI elements land on screen by walking up the object tree and composing layouts on
 * the way back down. uiLayoutOf() and uiParentLayoutOf() call each other until they meet a Canvas
 * or a root, and layoutIn() places one element in its parent's result. Nothing is cached, so each
 * query sees current values and costs one walk up the tree.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace dd {

float UiLayout::pixelsPerUnit() const {
  float s = glm::length(glm::vec2(world[0]));
  // The floor lets callers divide by the result even when the element is scaled to zero.
  return s > 1e-6f ? s : 1e-6f;
}

glm::vec2 RectTransform::anchoredPosition() const {
  return glm::vec2(transform().localPosition());
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
  glm::vec3 local = transform().localPosition();
  transform().setLocalPosition({p.x, p.y, local.z});
}

void RectTransform::stretch(glm::vec2 offsetMin, glm::vec2 offsetMax) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // With stretched anchors the size is the parent's plus sizeDelta and the pivot sits at
  // the same fraction of both, so these two numbers fix both edges.
  sizeDelta = offsetMax - offsetMin;
  // Margins (10, 20) and (-30, -40) with a centred pivot give sizeDelta (-40, -60) and position
  // (-10, -10). In a 200x200 parent that spans x 10 to 170 and y 20 to 160.
  setAnchoredPosition(offsetMin + sizeDelta * pivot);
}

UiLayout RectTransform::layoutIn(const UiLayout& parent) const {
  const UiRect& p = parent.rect;
  glm::vec2 aMin = p.min + anchorMin * p.size;
  glm::vec2 aMax = p.min + anchorMax * p.size;
  glm::vec2 size = aMax - aMin + sizeDelta;
  // The pivot's fraction also picks the point between the anchors that the anchored position
  // starts from.
  glm::vec2 pivotInParent = aMin + (aMax - aMin) * pivot + anchoredPosition();

  const Transform& t = transform();
  // Applied right to left: scale, then rotate about the pivot at the origin, then move the pivot
  // into place.
  glm::mat4 local = glm::translate(glm::mat4(1), glm::vec3(pivotInParent, 0)) *
                    glm::mat4_cast(t.localRotation()) *
                    glm::scale(glm::mat4(1), t.localScale());
  UiLayout out;
  out.world = parent.world * local;
  out.rect = {-pivot * size, size};
  out.canvasScale = parent.canvasScale;
  return out;
}

UiLayout RectTransform::layout() const { return uiLayoutOf(gameObject()); }

glm::vec2 RectTransform::worldPosition() const { return layout().toScreen({0, 0}); }

void RectTransform::setWorldPosition(glm::vec2 screen) {
  UiLayout parent = uiParentLayoutOf(gameObject());
  // The anchored position moves the pivot through the parent's matrix, whatever it is.
  glm::mat2 linear(parent.world);
  if (std::abs(glm::determinant(linear)) < 1e-12f) return;
  glm::vec2 current = layoutIn(parent).toScreen({0, 0});
  // Only the difference goes through the inverse, so the parent's translation cancels out: under a
  // scale of 2, 30 pixels become 15 units.
  setAnchoredPosition(anchoredPosition() + glm::inverse(linear) * (screen - current));
}

std::array<glm::vec2, 4> RectTransform::worldCorners() const {
  UiLayout l = layout();
  glm::vec2 a = l.rect.min, b = l.rect.max();
  return {l.toScreen(a), l.toScreen({b.x, a.y}), l.toScreen(b), l.toScreen({a.x, b.y})};
}

bool RectTransform::screenToLocal(glm::vec2 screen, glm::vec2& local) const {
  UiLayout l = layout();
  float det = glm::determinant(glm::mat2(l.world));
  if (std::abs(det) < 1e-12f) return false;
  local = glm::vec2(glm::inverse(l.world) * glm::vec4(screen, 0, 1));
  return true;
}

bool RectTransform::containsScreenPoint(glm::vec2 screen) const {
  glm::vec2 local;
  // The order matters: local is written only when screenToLocal() succeeds.
  return screenToLocal(screen, local) && rect().contains(local);
}

UiLayout uiParentLayoutOf(const GameObject& object) {
  if (const Transform* parent = object.transform().parent()) return uiLayoutOf(parent->gameObject());
  // A loose element with no canvas above: the screen at scale 1.
  UiLayout screen;
  screen.rect = {{0, 0}, uiScreenSize(object.engine())};
  return screen;
}

UiLayout uiLayoutOf(const GameObject& object) {
  // A canvas ends the walk, so transforms above it do not affect its tree.
  if (const Canvas* c = object.get<Canvas>()) return c->rootLayout();
  UiLayout above = uiParentLayoutOf(object);
  if (const RectTransform* rt = object.get<RectTransform>()) return rt->layoutIn(above);
  return above;
}

}  // namespace dd
