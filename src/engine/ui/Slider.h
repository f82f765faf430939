#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace dd {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value in [minValue, maxValue] set by pressing or dragging along the slider's rectangle
// (or handleArea's when given). The fill stretches from the start to the value and the
// handle sits at the value; both are anchored inside their parents.
class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Ref<RectTransform> handleArea;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t);
  // Limits and whole numbers take effect on the current value at once.
  void setRange(float min, float max);

  bool takesDrag() const override { return true; }
  void start() override;
  void onPointerDown(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;

 private:
  float clampValue(float v) const;
  void setFromPointer(glm::vec2 screen);
  void updateVisuals();
  float value_ = 0;
};

}  // namespace dd
