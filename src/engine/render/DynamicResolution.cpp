#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"

namespace dd {

void DynamicResolution::beginFrame(Engine& engine) {
  RenderSettings& settings = engine.shared<RenderSettings>();
  if (!settings.dynamicResolution) {
    reset();
    settings.dynamicScale = 1;
    return;
  }
  const Time& t = engine.time();
  const int fps = t.targetFrameRate() > 0 ? t.targetFrameRate() : 60;
  settings.dynamicScale = observe(t.lastFrameWorkS(), t.unscaledDeltaTime(), 1.0f / static_cast<float>(fps));
}

float DynamicResolution::observe(float workS, float intervalS, float budgetS) {
  // Frames that were not measured (no window, the first one) tell nothing.
  if (!(workS > 0) || !(intervalS > 0) || !(budgetS > 0)) return scale_;
  window_.push_back(workS);
  windowS_ += intervalS;
  if (windowS_ + 1e-4f < kWindowS) return scale_;  // sixty frames of 1/60 s make a second
  auto middle = window_.begin() + static_cast<std::ptrdiff_t>(window_.size() / 2);
  std::nth_element(window_.begin(), middle, window_.end());
  const float median = *middle;
  window_.clear();
  windowS_ = 0;
  if (median > budgetS) {
    scale_ = std::max(kFloor, scale_ - kStep);
  } else if (scale_ < 1) {
    // The frame's cost goes mostly with the pixels, which go with the scale squared.
    const float up = std::min(1.0f, scale_ + kStep);
    const float expected = median * (up * up) / (scale_ * scale_);
    if (expected < budgetS * (1 - kUpHeadroom)) scale_ = up;
  }
  // Whole steps, so that a run of decisions never drifts off the grid.
  scale_ = std::round(scale_ / kStep) * kStep;
  return scale_;
}

void DynamicResolution::reset() {
  window_.clear();
  windowS_ = 0;
  scale_ = 1;
}

}  // namespace dd
