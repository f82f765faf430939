// The world drawn at 1280x720 under software GL with the autopilot driving from the spawn
// downtown, with traffic and without it (the spawn volume switched off, which clears every
// traffic and parked car), side by side in one run: frame times, triangles and draw calls,
// and how many cars there were. Run under a display (it starts itself under xvfb-run when there is none); each case
// runs in a child process so that LP_NUM_THREADS reaches a fresh rasteriser.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GlBench.h"
#include "app/App.h"
#include "engine/render/Window.h"

namespace {

constexpr int kDefaultFrames = 600;
constexpr int kUnderWayFrames = 300;  // five seconds: the car is moving, traffic has come

struct Figures {
  double meanMs = 0, medianMs = 0, p99Ms = 0, movingCars = 0, parkedCars = 0, triangles = 0, drawCalls = 0;
  bool ok = false;
};

Figures playWorld(bool traffic) {
  Figures f;
  dd::LaunchOptions o = dd::bench::drawingWindow();
  o.scene = "3";
  o.autopilot = true;
  o.checkUrl = "https://127.0.0.1:9/";
  o.dataDir = (std::filesystem::temp_directory_path() / "dd_traffic_bench").string();
  std::filesystem::create_directories(o.dataDir);
  dd::bench::fixedResolution(o.dataDir);
  dd::App app(o);
  std::string error;
  if (!app.init(error)) {
    std::fprintf(stderr, "traffic bench: %s\n", error.c_str());
    return f;
  }
  dd::Engine& e = app.engine();
  e.log().setEcho(false);
  // A window loads the world in the background: wait for it.
  for (int i = 0; i < 3600 && !e.find("CarSpowner"); ++i) app.step(1.0f / 60);
  if (!traffic)
    if (dd::GameObject* volume = e.find("CarSpowner")) volume->setActive(false);
  for (int i = 0; i < kUnderWayFrames; ++i) app.step(1.0f / 60);
  const int frames = dd::bench::frameCount(kDefaultFrames);
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    app.step(1.0f / 60);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    f.movingCars += double(e.findAllWithTag("collisionTraf").size()) / frames;
    f.parkedCars += double(e.findAllWithTag("parkedCar").size()) / frames;
    if (auto* w = e.system<dd::WindowSystem>()) {
      f.triangles += double(w->renderer().stats().triangles) / frames;
      f.drawCalls += double(w->renderer().stats().drawCalls) / frames;
    }
  }
  const dd::bench::FrameTimes t = dd::bench::summarise(ms);
  f.meanMs = t.meanMs;
  f.medianMs = t.medianMs;
  f.p99Ms = t.p99Ms;
  f.ok = true;
  return f;
}

// Arguments: rasteriser threads (0: as many as it likes), traffic on (1) or off (0).
void BM_WorldDrawn(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  const bool traffic = state.range(1) != 0;
  for (auto _ : state) {
    const Figures f = dd::bench::inChild<Figures>(threads, [traffic] { return playWorld(traffic); });
    if (!f.ok) {
      state.SkipWithError("the world did not open a window");
      return;
    }
    state.SetIterationTime(f.medianMs / 1000);
    state.counters["meanMs"] = f.meanMs;
    state.counters["medianMs"] = f.medianMs;
    state.counters["p99Ms"] = f.p99Ms;
    state.counters["movingCars"] = f.movingCars;
    state.counters["parkedCars"] = f.parkedCars;
    state.counters["triangles"] = f.triangles;
    state.counters["drawCalls"] = f.drawCalls;
  }
}
BENCHMARK(BM_WorldDrawn)
    ->ArgsProduct({{0, 2}, {0, 1}})
    ->ArgNames({"threads", "traffic"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return dd::bench::glBenchMain(argc, argv); }
