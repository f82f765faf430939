// The demo city at 1280x720 under software GL: frame times, triangles and draw calls.
// Run under a display (it starts itself under xvfb-run when there is none). Each case runs
// in a child process so that LP_NUM_THREADS reaches a fresh rasteriser.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "GlBench.h"
#include "content/demo/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/render/Window.h"

namespace {

constexpr int kDefaultFrames = 600;
constexpr int kWarmUpFrames = 20;  // shader compiles and first uploads

struct Figures {
  double meanMs = 0, medianMs = 0, p99Ms = 0, triangles = 0, drawCalls = 0;
  bool ok = false;
};


Figures renderDemo() {
  Figures f;
  const int frames = dd::bench::frameCount(kDefaultFrames);
  dd::Engine engine(dd::bench::drawingWindow());
  engine.log().setEcho(false);
  std::string error;
  auto window = dd::WindowSystem::open(engine, error);
  if (!window) return f;
  dd::WindowSystem& w = engine.addSystem(std::move(window));
  engine.scenes().addNamed(dd::demoScene());
  engine.scenes().loadNamed("demo");
  engine.scenes().finishFrameLoads();
  for (int i = 0; i < kWarmUpFrames; ++i) engine.frame(1.0f / 60);
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.frame(1.0f / 60);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    f.triangles += static_cast<double>(w.renderer().stats().triangles);
    f.drawCalls += w.renderer().stats().drawCalls;
  }
  f.triangles /= frames;
  f.drawCalls /= frames;
  const dd::bench::FrameTimes times = dd::bench::summarise(std::move(ms));
  f.meanMs = times.meanMs;
  f.medianMs = times.medianMs;
  f.p99Ms = times.p99Ms;
  f.ok = true;
  return f;
}


void BM_DemoCity(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const Figures f = dd::bench::inChild<Figures>(threads, [] { return renderDemo(); });
    if (!f.ok) {
      state.SkipWithError("no GL window could be opened");
      return;
    }
    state.SetIterationTime(f.meanMs * dd::bench::frameCount(kDefaultFrames) / 1000.0);
    state.counters["mean_ms"] = f.meanMs;
    state.counters["median_ms"] = f.medianMs;
    state.counters["p99_ms"] = f.p99Ms;
    state.counters["triangles"] = f.triangles;
    state.counters["draw_calls"] = f.drawCalls;
  }
}
// 0: all the rasteriser's threads; 2: LP_NUM_THREADS=2.
BENCHMARK(BM_DemoCity)->Arg(0)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return dd::bench::glBenchMain(argc, argv); }
