// The resolution governor: down when the frame is over its budget, up when there is room.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/RenderSettings.h"

namespace dd {
namespace {

constexpr float kBudget = 1.0f / 60;
constexpr float kFrame = 1.0f / 60;

// A second of frames that each took workS; the scale after it.
float second(DynamicResolution& d, float workS) {
  float scale = d.scale();
  for (int i = 0; i < 60; ++i) scale = d.observe(workS, kFrame, kBudget);
  return scale;
}

TEST(DynamicResolution, StepsDownOnceASecondToItsFloorAndBackUpWithRoom) {
  DynamicResolution d;
  // The frame's cost goes with the pixels: a view at scale s takes fullS * s * s.
  const float fullS = 0.080f;
  float scale = 1;
  std::vector<float> seen;
  for (int s = 0; s < 8; ++s) {
    scale = second(d, fullS * scale * scale);
    seen.push_back(scale);
  }
  const std::vector<float> down{0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.5f, 0.5f, 0.5f};
  for (size_t i = 0; i < down.size(); ++i) EXPECT_NEAR(seen[i], down[i], 1e-4f) << "second " << i;

  // A lighter load: up a step a second while the bigger view is expected to fit with room,
  // then it holds where the next step would not.
  const float lighterS = 0.020f;
  for (int s = 0; s < 8; ++s) scale = second(d, lighterS * scale * scale);
  EXPECT_NEAR(scale, 0.8f, 1e-4f) << "0.8 costs 12.8 ms; 0.9 would cost 16.2 ms, over 85 % of the budget";
  for (int s = 0; s < 8; ++s) scale = second(d, 0.005f);
  EXPECT_NEAR(scale, 1.0f, 1e-4f);
}

TEST(DynamicResolution, ADecisionIsTheMedianOfTheSecondNotItsWorstFrames) {
  DynamicResolution d;
  float scale = 1;
  for (int i = 0; i < 60; ++i) scale = d.observe(i % 4 == 0 ? 0.100f : 0.010f, kFrame, kBudget);
  EXPECT_EQ(scale, 1.0f) << "a hitch every fourth frame is not a slow second";
  for (int i = 0; i < 60; ++i) scale = d.observe(i % 4 == 0 ? 0.010f : 0.030f, kFrame, kBudget);
  EXPECT_NEAR(scale, 0.9f, 1e-4f);
}

TEST(DynamicResolution, FramesThatWereNotMeasuredCountForNothing) {
  DynamicResolution d;
  for (int i = 0; i < 600; ++i) EXPECT_EQ(d.observe(0, kFrame, kBudget), 1.0f);
  EXPECT_EQ(d.observe(0.5f, 0, kBudget), 1.0f) << "a frame of no time";
}

TEST(DynamicResolution, TheSettingTurnsItOffAndTheViewGoesBackToThePresetsScale) {
  Engine engine;
  auto& settings = engine.shared<RenderSettings>();
  DynamicResolution d;
  settings.resolutionScale = 0.7f;
  engine.time().setLastFrameWork(0.050f);
  for (int i = 0; i < 130; ++i) {
    engine.frame(kFrame);
    d.beginFrame(engine);
  }
  EXPECT_NEAR(settings.viewScale(), 0.7f, 1e-4f) << "never above the preset's own scale";
  EXPECT_LT(settings.dynamicScale, 1.0f);
  settings.dynamicResolution = false;
  d.beginFrame(engine);
  EXPECT_EQ(settings.dynamicScale, 1.0f);
  EXPECT_NEAR(settings.viewScale(), 0.7f, 1e-4f);
  settings.resolutionScale = 1;
  EXPECT_EQ(settings.viewScale(), 1.0f) << "off: full resolution when the preset asks for it";
}

}  // namespace
}  // namespace dd
