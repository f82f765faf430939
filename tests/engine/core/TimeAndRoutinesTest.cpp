/*
 * Feeds an engine frames of chosen length and checks what its clock makes of them: fixed steps,
 * scaled and capped deltas, and delayed callbacks. Each of those tests builds its own Engine, so
 * no clock state carries over. The last compares two equally seeded generators.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace dd {
namespace {

struct StepCounter : Behaviour {
  int steps = 0;
  float seenDelta = 0;
  void fixedUpdate() override {
    ++steps;
    // Read inside the step, where deltaTime() is expected to be the fixed 0.02 s and not the
    // frame's length.
    seenDelta = engine().time().deltaTime();
  }
};

TEST(FixedSteps, CountFollowsScaledTime) {
  struct Case {
    float scale;
    float frame;
    int frames;
    int steps;
  };
  // Only whole steps of scaled time count: the capped frame gives 0.333 / 0.02 = 16.7, so 16, and
  // half speed needs 120 frames to gather one second.
  const Case cases[] = {
      {1, 1 / 60.f, 60, 50},  // 50 steps a second at 60 fps
      {0, 1 / 60.f, 60, 0},   // none while paused
      {1, 1.0f, 1, 16},       // a long frame is capped at 1/3 s
      {0.5f, 1 / 60.f, 120, 50},
  };
  for (const Case& c : cases) {
    Engine e;
    auto& counter = e.create("c").add<StepCounter>();
    e.time().setTimeScale(c.scale);
    for (int i = 0; i < c.frames; ++i) e.frame(c.frame);
    EXPECT_EQ(counter.steps, c.steps) << "scale " << c.scale << " frame " << c.frame;
    if (c.steps) {
      EXPECT_FLOAT_EQ(counter.seenDelta, 0.02f);
    }
  }
}

TEST(Time, DeltaIsScaledAndCapped) {
  Engine e;
  e.time().setTimeScale(0.5f);
  e.frame(0.1f);
  EXPECT_FLOAT_EQ(e.time().deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime(), 0.1f);
  e.frame(5.0f);
  EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime(), 1.0f / 3.0f);
}

TEST(Routines, WaitOnScaledTimeAndStopWhilePaused) {
  Engine e;
  GameObject& o = e.create("owner");
  int fired = 0;
  e.routines().after(o, 0.3f, [&] { ++fired; });
  for (int i = 0; i < 17; ++i) e.frame(1 / 60.f);  // 0.283 s: not yet
  EXPECT_EQ(fired, 0);
  e.time().setTimeScale(0);
  for (int i = 0; i < 120; ++i) e.frame(1 / 60.f);
  EXPECT_EQ(fired, 0) << "paused time does not count";
  e.time().setTimeScale(1);
  // The 18th counted frame reaches 0.3 s, so the 0.283 s from before the pause must have been
  // kept.
  e.frame(1 / 60.f);
  EXPECT_EQ(fired, 1);
  for (int i = 0; i < 60; ++i) e.frame(1 / 60.f);
  EXPECT_EQ(fired, 1) << "runs once";
}

TEST(Routines, CancelledWhenTheOwnerGoes) {
  Engine e;
  GameObject& o = e.create("owner");
  int fired = 0;
  e.routines().after(o, 0.1f, [&] { ++fired; });
  e.destroy(o);
  for (int i = 0; i < 30; ++i) e.frame(1 / 60.f);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(e.routines().size(), 0u);
}

TEST(Random, SeededRunsRepeatAndIntegerRangesExcludeTheTop) {
  Random a(7), b(7);
  bool sawTop = false, sawBottom = false;
  for (int i = 0; i < 1000; ++i) {
    int x = a.range(0, 3);
    EXPECT_EQ(x, b.range(0, 3));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 3);
    sawBottom |= x == 0;
    sawTop |= x == 2;
    float f = a.range(1.0f, 2.0f);
    // Drawn and discarded to keep b level with a; without it the next integer comparison would set
    // different draws side by side.
    b.range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawTop && sawBottom);
  EXPECT_EQ(a.range(5, 5), 5);
}

}  // namespace
}  // namespace dd
