/*
 * Keeps a number inside its limits and turns pointer positions into values. A press or drag
 * becomes a fraction along the area, then a clamped and possibly rounded value, and the fraction
 * recomputed from that value moves the anchors of the fill and handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace dd {

float Slider::clampValue(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // A NaN would pass through clamp unchanged, so non-finite input becomes the lower limit.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  float before = value_;
  setValueWithoutNotify(v);
  // Compared after clamping, so dragging on past an end fires nothing more.
  if (value_ != before) onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  updateVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Limits given in reverse work too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

void Slider::setRange(float min, float max) {
  minValue = min;
  maxValue = max;
  // Listeners are told if the new limits push the value elsewhere.
  setValue(value_);
}

void Slider::start() {
  Selectable::start();
  setValueWithoutNotify(value_);
}

void Slider::onPointerDown(const PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (interactable()) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEventData& e) {
  if (interactable()) setFromPointer(e.position);
}

void Slider::setFromPointer(glm::vec2 screen) {
  const RectTransform* area = handleArea ? handleArea.get() : gameObject().get<RectTransform>();
  glm::vec2 local;
  if (!area || !area->screenToLocal(screen, local)) return;
  UiRect r = area->rect();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  int axis = vertical ? 1 : 0;
  if (r.size[axis] <= 0) return;
  float t = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  setNormalizedValue(t);
}

void Slider::updateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = vertical ? 1 : 0;
  if (RectTransform* fill = fillRect.get()) {
    // Reversed at 0.25, the fill spans anchors 0.75 to 1 and the handle sits at 0.75.
    fill->anchorMin[axis] = reversed ? 1 - t : 0;
    fill->anchorMax[axis] = reversed ? 1 : t;
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = reversed ? 1 - t : t;
    handle->anchorMin[axis] = handle->anchorMax[axis] = at;
  }
}

}  // namespace dd
