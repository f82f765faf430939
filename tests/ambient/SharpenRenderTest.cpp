// The sharpen effect on a real GL picture, under Xvfb with Mesa's software rasteriser.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "ambient/Sharpen.h"
#include "content/demo/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/render/Window.h"
#include "engine/render/VirtualDisplay.h"

extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace dd::test {
namespace {

class SharpenRender : public ::testing::Test {
 protected:
  // The system's GL libraries keep allocations past their shutdown: not ours to free.
  SharpenRender() {
    if (__lsan_disable) __lsan_disable();
  }
  ~SharpenRender() override {
    engine_.reset();
    if (__lsan_enable) __lsan_enable();
  }

  void SetUp() override {
    std::string why;
    if (!ensureDisplay(why)) GTEST_SKIP() << "no X server for GL tests: " << why;
    LaunchOptions o;
    o.width = 320;
    o.height = 180;
    engine_ = std::make_unique<Engine>(o);
    engine_->log().setEcho(false);
    std::string error;
    auto w = WindowSystem::open(*engine_, error);
    ASSERT_TRUE(w) << error;
    window_ = &engine_->addSystem(std::move(w));
    engine_->scenes().addNamed(demoScene());
    engine_->scenes().loadNamed("demo");
    engine_->scenes().finishFrameLoads();
  }

  // A still frame: the demo's time stands still so two captures see the same scene.
  std::vector<uint8_t> capture() {
    engine_->time().setTimeScale(0);
    for (int i = 0; i < 2; ++i) engine_->frame(1.0f / 60.0f);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(window_->capture(rgba, w, h));
    return rgba;
  }

  static int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    return most;
  }

  std::unique_ptr<Engine> engine_;
  WindowSystem* window_ = nullptr;
};

TEST_F(SharpenRender, NoSharpnessLeavesThePictureAsItWasAndSomeChangesIt) {
  const std::vector<uint8_t> plain = capture();
  auto& effect = engine_->find(kDemoCamera)->add<Sharpen>();
  effect.Sharpness = 0;
  EXPECT_LE(largestDifference(plain, capture()), 1) << "sharpness 0 is a plain copy";
  effect.Sharpness = 1;
  EXPECT_GT(largestDifference(plain, capture()), 8) << "edges are sharpened";
}

}  // namespace
}  // namespace dd::test
