// Missions in the world: the cost of a headless world frame with every mission car placed
// (target: under 0.14 ms) against the same world with the cars put away; a drawn view at a
// parked car with and without the parked cars (target: within 10%); the delivery's reload
// from the black screen to the next world frame (target: under 2 s); the memory the placed
// cars add (target: under 30 MB). Drawn cases need a display (run under xvfb-run).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "state/GameState.h"
#include "state/MainGameState.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;

// Heap in use: what the process has asked for and not given back.
double heapMb() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

std::unique_ptr<dd::App> startWorld(const std::string& scene, bool headless) {
  dd::LaunchOptions o;
  o.headless = headless;
  o.width = 1280;
  o.height = 720;
  o.noFrameCap = true;
  o.scene = scene;
  o.autopilot = scene == "3";
  o.offlineMissions = 1;  // the cars stay placed with the check pointed at a closed port
  o.checkUrl = "http://127.0.0.1:9/";
  o.dataDir = (std::filesystem::temp_directory_path() / "dd_missions_bench").string();
  std::filesystem::create_directories(o.dataDir);
  auto app = std::make_unique<dd::App>(o);
  std::string error;
  if (!app->init(error)) {
    std::fprintf(stderr, "missions bench: %s\n", error.c_str());
    return nullptr;
  }
  app->engine().log().setEcho(false);
  return app;
}

void showCars(dd::App& app, bool on) {
  if (dd::GameObject* group = app.engine().find("ParkMisCars"))
    if (dd::GameObject* cars = group->findChild("MissionCarsOnline")) cars->setActive(on);
}

// The same stretch of driving alternates, 60 frames at a time, between every mission car
// placed and them all put away, so that both see the same traffic and the same load.
void BM_WorldFrameWithAndWithoutMissionCars(benchmark::State& state) {
  auto app = startWorld("3", true);
  if (!app) {
    state.SkipWithError("the world did not start");
    return;
  }
  for (int i = 0; i < 600; ++i) app->step(kFrame);  // ten seconds: under way
  double ms[2] = {0, 0};
  int frames[2] = {0, 0};
  for (auto _ : state) {
    for (int block = 0; block < 40; ++block) {
      int placed = block % 2;
      showCars(*app, placed == 1);
      for (int i = 0; i < 60; ++i) {
        auto t0 = Clock::now();
        app->step(kFrame);
        if (i < 5) continue;  // the frames that put the cars away or back out
        ms[placed] += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ++frames[placed];
      }
    }
  }
  state.counters["placedMs"] = ms[1] / frames[1];
  state.counters["putAwayMs"] = ms[0] / frames[0];
  state.counters["objects"] = double(app->engine().objectCount());
}
BENCHMARK(BM_WorldFrameWithAndWithoutMissionCars)->Unit(benchmark::kMillisecond)->Iterations(1);

// The world built, then its first frame, in which every spot places its car.
void BM_MemoryOfThePlacedCars(benchmark::State& state) {
  for (auto _ : state) {
    auto app = startWorld("empty", true);
    if (!app) return;
    app->engine().scenes().load(3);
    for (int i = 0; i < 3 && !app->engine().find("MissionCarList"); ++i) app->step(kFrame);
    // Built, and its spots not yet started: they place their cars in the next frame.
    double before = heapMb();
    size_t objects = app->engine().objectCount();
    app->step(kFrame);
    state.counters["addedMB"] = heapMb() - before;
    state.counters["addedObjects"] = double(app->engine().objectCount() - objects);
  }
}
BENCHMARK(BM_MemoryOfThePlacedCars)->Unit(benchmark::kMillisecond)->Iterations(1);

// A perfect delivery played out: wall time from the frame the screen goes black to the first
// frame of the fresh world.
void BM_DeliveryReload(benchmark::State& state) {
  for (auto _ : state) {
    auto app = startWorld("missions-result", true);
    if (!app) return;
    dd::Engine& e = app->engine();
    for (int i = 0; i < 60 * 12 && !e.find("EndBlackScreen"); ++i) app->step(kFrame);
    dd::Ref<dd::GameObject> world = e.find("GameSC");
    auto start = Clock::now();
    double lastFrameS = 0;
    int frames = 0;
    while (world && frames < 60 * 5) {
      auto t0 = Clock::now();
      app->step(kFrame);
      lastFrameS = std::chrono::duration<double>(Clock::now() - t0).count();
      ++frames;
    }
    auto t0 = Clock::now();
    app->step(kFrame);  // the fresh world's first frame
    double firstFrameS = std::chrono::duration<double>(Clock::now() - t0).count();
    state.counters["blackToWorldS"] = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["loadS"] = lastFrameS + firstFrameS;  // the frame that loads, and the next
    state.counters["blackFrames"] = frames;
  }
}
BENCHMARK(BM_DeliveryReload)->Unit(benchmark::kMillisecond)->Iterations(1);

// Drawn: the view behind a parked car, with every parked car shown and with them put away,
// in alternating blocks of frames of the one window (the first frames of a block, which
// put the cars away or back, are not counted). Median frame of each.
void BM_DrawnViewWithAndWithoutParkedCars(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  auto app = startWorld("missions-car", false);
  if (!app) return;
  for (int i = 0; i < 60; ++i) app->step(kFrame);
  std::vector<double> ms[2];
  for (auto _ : state) {
    for (int block = 0; block < 16; ++block) {
      int placed = block % 2;
      showCars(*app, placed == 1);
      for (int i = 0; i < 25; ++i) {
        auto t0 = Clock::now();
        app->step(kFrame);
        if (i >= 5) ms[placed].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      }
    }
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double with = median(ms[1]), without = median(ms[0]);
  state.counters["withCarsMs"] = with;
  state.counters["withoutCarsMs"] = without;
  state.counters["addedPct"] = without > 0 ? 100 * (with - without) / without : 0;
}
BENCHMARK(BM_DrawnViewWithAndWithoutParkedCars)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
