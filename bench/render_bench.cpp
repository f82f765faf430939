// Drawing at 1280x720 under software GL: frame times, triangles and draw calls of the demo
// city, and of the world as it is played, with the camera behind the car while the
// autopilot drives its route, with the peak memory of that run and of the same drive
// headless. Run under a display (it starts itself under xvfb-run when there is none). Each
// case runs in a child process so that LP_NUM_THREADS reaches a fresh rasteriser and the
// memory figure is its own.
//
// The two-core figure, pinned to quiet cores:
//   taskset -c 0,1 build/release/bench/bench_render --benchmark_filter='World(Driving/threads:2|Capped|Headless)'
// DD_BENCH_SHOT=/some/path writes the last frame of each drawn drive as /some/path*.png.
// What each part of the frame costs, as a table (2 rasteriser threads, then all):
//   taskset -c 0,1 build/release/bench/bench_render --benchmark_filter=WorldParts
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <filesystem>
#include <memory>
#include <thread>

#include "GlBench.h"
#include "app/App.h"
#include "content/demo/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GLRenderer.h"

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
    if (!dd::bench::reportFrames(state, f, kDefaultFrames)) return;
    state.counters["triangles"] = f.triangles;
    state.counters["draw_calls"] = f.drawCalls;
  }
}
// 0: all the rasteriser's threads; 2: LP_NUM_THREADS=2.
BENCHMARK(BM_DemoCity)->Arg(0)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the world, driven

constexpr int kWorldFrames = 900;        // 15 s of the drive at 1/60 s a frame
constexpr int kUnderWayFrames = 300;     // 5 s after the world is there: shaders, uploads, speed
constexpr int kWorldLoadFrameLimit = 3600;

struct WorldFigures {
  double medianMs = 0, p95Ms = 0, p99Ms = 0, meanMs = 0, triangles = 0, drawCalls = 0;
  double peakMB = 0, scale = 0;
  bool ok = false;
};

// One frame, its work reported as the game's own loop does (dynamic resolution reads it);
// returns its milliseconds.
double timedStep(dd::App& app) {
  const auto t0 = std::chrono::steady_clock::now();
  app.step(1.0f / 60);
  const std::chrono::duration<double> work = std::chrono::steady_clock::now() - t0;
  app.engine().time().setLastFrameWork(static_cast<float>(work.count()));
  return work.count() * 1000;
}

// The world with the autopilot at the wheel, in steps of exactly 1/60 s so that every run
// sees the same drive whatever its speed.
std::unique_ptr<dd::App> driveWorld(bool headless, bool dynamicResolution) {
  dd::LaunchOptions o = dd::bench::drawingWindow();
  o.headless = headless;
  o.scene = "3";
  o.autopilot = true;
  o.checkUrl = "http://127.0.0.1:9/";
  o.dataDir = (std::filesystem::temp_directory_path() / ("dd_render_bench_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(o.dataDir);
  auto app = std::make_unique<dd::App>(o);
  std::string error;
  if (!app->init(error)) return nullptr;
  app->engine().log().setEcho(false);
  for (int i = 0; i < kWorldLoadFrameLimit && !app->engine().find("CarSpowner"); ++i) app->step(1.0f / 60);
  if (!app->engine().find("CarSpowner")) return nullptr;
  // Full resolution, whatever a quality preset or the preferences chose; the scale then
  // moves only if dynamic resolution is on.
  app->engine().shared<dd::RenderSettings>().resolutionScale = 1;
  app->engine().shared<dd::RenderSettings>().dynamicResolution = dynamicResolution;
  for (int i = 0; i < kUnderWayFrames; ++i) timedStep(*app);
  return app;
}

void removeDataFolder(dd::App& app) {
  std::error_code ec;
  std::filesystem::remove_all(app.engine().options().dataDir, ec);
}

// The run's frame times, and the scale and memory it ended with.
void summariseRun(WorldFigures& f, std::vector<double> ms, dd::App& app) {
  const dd::bench::FrameTimes t = dd::bench::summarise(std::move(ms));
  f.medianMs = t.medianMs;
  f.p95Ms = t.p95Ms;
  f.p99Ms = t.p99Ms;
  f.meanMs = t.meanMs;
  f.scale = app.engine().shared<dd::RenderSettings>().viewScale();
  f.peakMB = dd::bench::peakResidentMB();
}

WorldFigures measureWorld(bool headless, bool dynamicResolution) {
  WorldFigures f;
  std::unique_ptr<dd::App> app = driveWorld(headless, dynamicResolution);
  if (!app) return f;
  auto* window = app->engine().system<dd::WindowSystem>();
  if (!headless && !window) return f;
  const int frames = dd::bench::frameCount(kWorldFrames);
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    ms.push_back(timedStep(*app));
    if (window) {
      f.triangles += double(window->renderer().stats().triangles) / frames;
      f.drawCalls += double(window->renderer().stats().drawCalls) / frames;
    }
  }
  summariseRun(f, std::move(ms), *app);
  // The last frame of the drive as a picture, to compare builds at the same place.
  if (const char* shot = std::getenv("DD_BENCH_SHOT"); shot && *shot && !headless)
    app->engine().screenshot(std::string(shot) + (dynamicResolution ? "-dynamic" : "") + ".png");
  removeDataFolder(*app);
  f.ok = true;
  return f;
}

void reportWorld(benchmark::State& state, const WorldFigures& f, int frames) {
  state.SetIterationTime(f.meanMs * frames / 1000.0);
  state.counters["median_ms"] = f.medianMs;
  state.counters["p95_ms"] = f.p95Ms;
  state.counters["p99_ms"] = f.p99Ms;
  state.counters["triangles"] = f.triangles;
  state.counters["draw_calls"] = f.drawCalls;
  state.counters["peak_MB"] = f.peakMB;
  state.counters["scale"] = f.scale;
}

void BM_WorldDriving(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  const bool dynamic = state.range(1) != 0;
  for (auto _ : state) {
    const WorldFigures f =
        dd::bench::inChild<WorldFigures>(threads, [dynamic] { return measureWorld(false, dynamic); });
    if (!f.ok) {
      state.SkipWithError("the world did not start in a GL window");
      return;
    }
    reportWorld(state, f, dd::bench::frameCount(kWorldFrames));
  }
}
// (threads, dynamic resolution): 2 is LP_NUM_THREADS=2, 0 all the rasteriser's threads; the
// fixed cases draw at full resolution, the dynamic ones report the scale they end at.
BENCHMARK(BM_WorldDriving)
    ->ArgNames({"threads", "dynamic"})
    ->Args({2, 0})->Args({0, 0})->Args({2, 1})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The game as played: the frame cap of 60 waits out what is left of each frame, and dynamic
// resolution is on. Frames per second from the median frame, wait included.
WorldFigures measureCappedWorld() {
  WorldFigures f;
  std::unique_ptr<dd::App> app = driveWorld(false, true);
  if (!app || !app->engine().system<dd::WindowSystem>()) return f;
  const int frames = dd::bench::frameCount(kWorldFrames);
  const auto frameLength = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / 60));
  std::vector<double> ms;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    timedStep(*app);
    std::this_thread::sleep_until(start + frameLength);
    const auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    start = end;
  }
  summariseRun(f, std::move(ms), *app);
  removeDataFolder(*app);
  f.ok = true;
  return f;
}

void BM_WorldCapped(benchmark::State& state) {
  for (auto _ : state) {
    const WorldFigures f = dd::bench::inChild<WorldFigures>(2, [] { return measureCappedWorld(); });
    if (!f.ok) {
      state.SkipWithError("the world did not start in a GL window");
      return;
    }
    reportWorld(state, f, dd::bench::frameCount(kWorldFrames));
    state.counters["median_fps"] = f.medianMs > 0 ? 1000 / f.medianMs : 0;
  }
}
// Two rasteriser threads: run it pinned to two cores for the two-core machine.
BENCHMARK(BM_WorldCapped)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same drive without a window: the memory of the game alone.
void BM_WorldHeadless(benchmark::State& state) {
  for (auto _ : state) {
    const WorldFigures f = dd::bench::inChild<WorldFigures>(0, [] { return measureWorld(true, false); });
    if (!f.ok) {
      state.SkipWithError("the world did not start");
      return;
    }
    reportWorld(state, f, dd::bench::frameCount(kWorldFrames));
  }
}
BENCHMARK(BM_WorldHeadless)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the frame's parts weighed

// The same drive with one part of the frame left out at a time. The parts take turns three
// frames each and the first of the three is not counted, so that what the previous turn left
// the rasteriser to finish is not charged to the next; the two counted frames fall on both
// sides of the minimap's every-other-frame drawing.
struct PartTurn {
  const char* name;
  void (*apply)(dd::FrameParts&);
};
constexpr PartTurn kPartTurns[] = {
    {"everything", [](dd::FrameParts&) {}},
    {"no shadow map", [](dd::FrameParts& p) { p.shadowMap = false; }},
    {"no depth pre-pass", [](dd::FrameParts& p) { p.depthPrepass = false; }},
    {"no shadow lookups", [](dd::FrameParts& p) { p.surfaceParts &= ~dd::kShadowed; }},
    {"no sky", [](dd::FrameParts& p) { p.sky = false; }},
    {"no image effects", [](dd::FrameParts& p) { p.imageEffects = false; }},
    {"no 2D layer", [](dd::FrameParts& p) { p.overlay = false; }},
    {"no minimap view", [](dd::FrameParts& p) { p.textureCameras = false; }},
    {"no particles, trails", [](dd::FrameParts& p) { p.effects = false; }},
    {"no surface textures", [](dd::FrameParts& p) { p.surfaceParts &= ~dd::kTextured; }},
    {"surfaces unlit", [](dd::FrameParts& p) { p.surfaceParts &= ~dd::kLit; }},
};
constexpr int kParts = static_cast<int>(std::size(kPartTurns));
constexpr int kFramesPerTurn = 3;
constexpr int kPartsFrames = kParts * kFramesPerTurn * 30;

struct PartsFigures {
  double medianMs[kParts]{}, p95Ms[kParts]{}, p99Ms[kParts]{}, triangles[kParts]{}, drawCalls[kParts]{};
  bool ok = false;
};

PartsFigures measureParts() {
  PartsFigures f;
  std::unique_ptr<dd::App> app = driveWorld(false, false);
  auto* window = app ? app->engine().system<dd::WindowSystem>() : nullptr;
  if (!window) return f;
  dd::GLRenderer& renderer = window->renderer();
  const int frames = dd::bench::frameCount(kPartsFrames);
  std::vector<double> ms[kParts];
  for (int i = 0; i < frames; ++i) {
    const int turn = (i / kFramesPerTurn) % kParts;
    renderer.parts = {};
    kPartTurns[turn].apply(renderer.parts);
    const double frameMs = timedStep(*app);
    if (i % kFramesPerTurn == 0) continue;
    ms[turn].push_back(frameMs);
    f.triangles[turn] += double(renderer.stats().triangles);
    f.drawCalls[turn] += renderer.stats().drawCalls;
  }
  renderer.parts = {};
  for (int p = 0; p < kParts; ++p) {
    const double n = std::max<double>(1, double(ms[p].size()));
    f.triangles[p] /= n;
    f.drawCalls[p] /= n;
    const dd::bench::FrameTimes t = dd::bench::summarise(std::move(ms[p]));
    f.medianMs[p] = t.medianMs;
    f.p95Ms[p] = t.p95Ms;
    f.p99Ms[p] = t.p99Ms;
  }
  removeDataFolder(*app);
  f.ok = true;
  return f;
}

std::map<int, PartsFigures>& partsTable() {
  static std::map<int, PartsFigures> rows;
  return rows;
}

void BM_WorldParts(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const PartsFigures f = dd::bench::inChild<PartsFigures>(threads, [] { return measureParts(); });
    if (!f.ok) {
      state.SkipWithError("the world did not start in a GL window");
      return;
    }
    partsTable()[threads] = f;
    state.SetIterationTime(f.medianMs[0] / 1000);
    state.counters["median_ms"] = f.medianMs[0];
  }
}
// Not among the default cases (its name leaves it out of World(Driving|Capped|Headless)).
BENCHMARK(BM_WorldParts)->ArgName("threads")->Arg(2)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void printPartsTable() {
  for (const auto& [threads, f] : partsTable()) {
    std::printf("\nThe world at 1280x720, %s rasteriser threads, one part left out per turn\n",
                threads > 0 ? std::to_string(threads).c_str() : "all");
    std::printf("| %-22s | %8s | %8s | %8s | %14s | %6s | %9s |\n", "frame", "median", "p95", "p99",
                "saves (median)", "draws", "triangles");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (int p = 0; p < kParts; ++p) {
      const double saved = f.medianMs[0] - f.medianMs[p];
      std::printf("| %-22s | %8.1f | %8.1f | %8.1f | %6.1f (%3.0f %%) | %6.0f | %9.0f |\n", kPartTurns[p].name,
                  f.medianMs[p], f.p95Ms[p], f.p99Ms[p], saved,
                  f.medianMs[0] > 0 ? 100 * saved / f.medianMs[0] : 0, f.drawCalls[p], f.triangles[p]);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int rc = dd::bench::glBenchMain(argc, argv);
  printPartsTable();
  return rc;
}
