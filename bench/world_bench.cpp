// The world played headless with the car driving: the cost of one frame of 1/60 s with the
// city, the car, the HUD and the autopilot, after the world has loaded and the car is
// moving. The target is a frame under 0.14 ms on one core (120 times real time).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/App.h"
#include "state/MainGameState.h"

namespace {

std::unique_ptr<dd::App> startWorld(bool traffic) {
  dd::LaunchOptions o;
  o.headless = true;
  o.scene = "3";
  o.autopilot = true;
  o.checkUrl = "https://127.0.0.1:9/";
  o.dataDir = (std::filesystem::temp_directory_path() / "dd_world_bench").string();
  std::filesystem::create_directories(o.dataDir);
  auto app = std::make_unique<dd::App>(o);
  std::string error;
  if (!app->init(error)) {
    std::fprintf(stderr, "world bench: %s\n", error.c_str());
    return nullptr;
  }
  app->engine().log().setEcho(false);
  app->step(1.0f / 60);  // the world is loaded
  // Without the spawn volume no traffic or parked car ever comes.
  if (!traffic)
    if (dd::GameObject* volume = app->engine().find("CarSpowner")) volume->setActive(false);
  for (int i = 0; i < 600; ++i) app->step(1.0f / 60);  // ten seconds: under way
  return app;
}

// Argument: traffic on (1) or off (0), side by side in one run.
void BM_WorldFrameDriving(benchmark::State& state) {
  static std::unique_ptr<dd::App> apps[2];
  std::unique_ptr<dd::App>& app = apps[state.range(0) != 0];
  if (!app) app = startWorld(state.range(0) != 0);
  if (!app) {
    state.SkipWithError("the world did not start");
    return;
  }
  const dd::MainGameState& g = dd::mainGame(app->engine());
  double speedSum = 0;
  for (auto _ : state) {
    app->step(1.0f / 60);
    speedSum += g.carSpeed / 1.2;
  }
  state.counters["meanSpeedKmh"] = speedSum / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(app->engine().objectCount());
  state.counters["trafficCars"] = static_cast<double>(app->engine().findAllWithTag("collisionTraf").size());
  state.counters["parkedCars"] = static_cast<double>(app->engine().findAllWithTag("parkedCar").size());
}
// A fixed stretch of driving (40 s of game time), so that the figure is of a car under way
// rather than of one parked against a wall after minutes of autopilot.
BENCHMARK(BM_WorldFrameDriving)->Arg(1)->Arg(0)->ArgName("traffic")->Unit(benchmark::kMillisecond)->Iterations(2400);

}  // namespace

BENCHMARK_MAIN();
