/*
 * Scrolls a content rectangle inside a viewport by dragging, with coasting after release. The
 * offset is not stored apart: it is the content's anchored y, and changes to it go through
 * setScrollOffset(), which clamps it. Pointer events move the content and measure its speed;
 * onPointerUp() turns that into velocity_, which lateUpdate() spends after laying out the
 * children.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace dd {

namespace {
constexpr float kStopSpeed = 1.0f;  // reference pixels per second below which coasting ends
}

float ScrollList::viewportHeight() const {
  const RectTransform* rt = gameObject().get<RectTransform>();
  return rt ? rt->rect().size.y : 0;
}

float ScrollList::unitsPerPixel() const {
  const RectTransform* rt = gameObject().get<RectTransform>();
  return rt ? 1.0f / rt->layout().pixelsPerUnit() : 1.0f;
}

float ScrollList::maxScrollOffset() const {
  const RectTransform* c = content.get();
  if (!c) return 0;
  // Content 1000 high in a 400 viewport scrolls from 0 to 600; shorter content does not scroll.
  return std::max(0.0f, c->rect().size.y - viewportHeight());
}

float ScrollList::scrollOffset() const {
  const RectTransform* c = content.get();
  return c ? c->anchoredPosition().y : 0;
}

void ScrollList::setScrollOffset(float offset) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!std::isfinite(offset)) offset = 0;
  // The content hangs from the viewport's top edge; moving it up scrolls down.
  c->anchorMin = {0, 1};
  c->anchorMax = {1, 1};
  c->pivot = {0.5f, 1};
  c->setAnchoredPosition({c->anchoredPosition().x, std::clamp(offset, 0.0f, maxScrollOffset())});
}

float ScrollList::normalizedPosition() const {
  float max = maxScrollOffset();
  // Runs from 1 at the top to 0 at the bottom: offset 150 of 600 gives 0.75. Content that fits
  // counts as the top.
  return max > 0 ? 1 - scrollOffset() / max : 1;
}

void ScrollList::setNormalizedPosition(float t) {
  setScrollOffset((1 - std::clamp(t, 0.0f, 1.0f)) * maxScrollOffset());
}

void ScrollList::layoutContent() {
  RectTransform* c = content.get();
  if (!c || !stackChildren) return;
  float y = padding;
  bool first = true;
  for (Transform* child : c->transform().children()) {
    GameObject& item = child->gameObject();
    RectTransform* rt = item.get<RectTransform>();
    if (!rt || !item.activeSelf()) continue;
    if (!first) y += spacing;
    first = false;
    // With both vertical anchors at the top, sizeDelta.y is the height itself.
    float height = rt->sizeDelta.y;
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->setAnchoredPosition({rt->anchoredPosition().x, -y});
    y += height;
  }
  // With padding 10, spacing 5 and two items 40 high, the tops lie at 10 and 55 and the content is
  // 105 high.
  c->sizeDelta.y = y + padding;
}

void ScrollList::lateUpdate() {
  // Runs first, so the scroll limits below use the content's new height.
  layoutContent();
  float dt = engine().time().unscaledDeltaTime();
  if (!dragging_ && inertia && velocity_ != 0 && dt > 0) {
    setScrollOffset(scrollOffset() + velocity_ * dt);
    // Raising the rate to dt makes the slowdown independent of frame rate: at a rate of 0.1, a
    // tenth of the speed is left after one second however it is divided.
    velocity_ *= std::pow(decelerationRate, dt);
    float offset = scrollOffset();
    if (std::abs(velocity_) < kStopSpeed || offset <= 0 || offset >= maxScrollOffset())
      velocity_ = 0;
  }
  setScrollOffset(scrollOffset());  // stays inside its ends when the content shrinks
}

void ScrollList::onPointerDown(const PointerEventData& e) {
  Selectable::onPointerDown(e);
  dragging_ = true;
  // Pressing a coasting list stops it.
  velocity_ = dragVelocity_ = 0;
  lastDragTime_ = engine().time().unscaledTime();
}

void ScrollList::onDrag(const PointerEventData& e) {
  if (!interactable()) return;
  dragging_ = true;
  float moved = e.delta.y * unitsPerPixel();
  setScrollOffset(scrollOffset() + moved);
  double now = engine().time().unscaledTime();
  float dt = static_cast<float>(now - lastDragTime_);
  // Avoids dividing by a zero step when events share a time.
  if (dt > 1e-4f) {
    // Smoothed, so one late event does not fling the list.
    dragVelocity_ = dragVelocity_ * 0.5f + (moved / dt) * 0.5f;
    lastDragTime_ = now;
  }
}

void ScrollList::onPointerUp(const PointerEventData& e) {
  Selectable::onPointerUp(e);
  dragging_ = false;
  velocity_ = inertia ? dragVelocity_ : 0;
  dragVelocity_ = 0;
}

}  // namespace dd
