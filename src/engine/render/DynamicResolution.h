#pragma once
#include <vector>

#include "engine/core/System.h"

namespace dd {

// Keeps the frame inside its budget by drawing the 3D view at a lower resolution: once a
// second, when the median frame of that second took longer than a frame of the target rate,
// the view's scale steps down (never below kFloor), and it steps back up when the larger
// view is expected to fit with room to spare. The 2D layer is always drawn at full size.
// Writes RenderSettings::dynamicScale; RenderSettings::dynamicResolution turns it off.
class DynamicResolution final : public System {
 public:
  static constexpr float kFloor = 0.5f;
  static constexpr float kStep = 0.1f;
  static constexpr float kWindowS = 1.0f;  // the frames one decision looks at
  // Up only when the bigger view's expected frame leaves this share of the budget free:
  // without the margin the scale would see-saw between two steps.
  static constexpr float kUpHeadroom = 0.15f;

  void beginFrame(Engine& engine) override;

  // One frame that took workS of real time, of a frame interval intervalS; returns the
  // scale to draw at.
  float observe(float workS, float intervalS, float budgetS);
  float scale() const { return scale_; }
  void reset();

 private:
  std::vector<float> window_;
  float windowS_ = 0;
  float scale_ = 1;
};

}  // namespace dd
