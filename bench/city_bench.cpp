// The city's cost: building it (data, chunked meshes, scene objects with their colliders in
// the physics world), each on one core, and drawing it at 1280x720 under software GL while
// a camera flies down a downtown boulevard, with all the rasteriser's threads and with two,
// with the peak memory of the whole run. The drawing cases need a display; without one the
// bench starts itself again under xvfb-run. Each drawing case runs in a child process so
// that LP_NUM_THREADS reaches a fresh rasteriser and the memory figure is its own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GlBench.h"
#include "content/city/CityScene.h"
#include "content/city/CityTestScenes.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_BuildCityData(benchmark::State& state) {
  size_t buildings = 0;
  for (auto _ : state) {
    dd::city::CityData city = dd::city::buildCity(1);
    buildings = city.buildings.size();
    benchmark::DoNotOptimize(city);
  }
  state.counters["buildings"] = double(buildings);
}
BENCHMARK(BM_BuildCityData)->Unit(benchmark::kMillisecond);

void BM_BuildCityMeshes(benchmark::State& state) {
  dd::city::CityData city = dd::city::buildCity(1);
  size_t bytes = 0, vertices = 0, chunks = 0;
  for (auto _ : state) {
    dd::city::CityMeshes meshes = dd::city::buildCityMeshes(city);
    bytes = meshes.bytes();
    vertices = meshes.vertexCount;
    chunks = meshes.chunks.size();
    benchmark::DoNotOptimize(meshes);
  }
  state.counters["MB"] = double(bytes) / (1 << 20);
  state.counters["vertices"] = double(vertices);
  state.counters["chunks"] = double(chunks);
}
BENCHMARK(BM_BuildCityMeshes)->Unit(benchmark::kMillisecond);

// A fresh game with the physics world, as the world scene has it.
std::unique_ptr<dd::Engine> gameWithPhysics() {
  auto engine = std::make_unique<dd::Engine>();
  engine->log().setEcho(false);
  engine->addSystem(std::make_unique<dd::PhysicsWorld>(*engine));
  return engine;
}

// Objects, renderers, colliders and bodies, and the first physics step that builds their
// shapes: the main thread's share of a load. Tearing the scene down is not timed.
void buildObjects(dd::Engine& engine, const dd::city::PreparedCity& city) {
  dd::city::buildCityObjects(engine, *city.data, *city.meshes);
  engine.frame(dd::Time::kFixedStep);
}

void BM_BuildCityObjects(benchmark::State& state) {
  const dd::city::PreparedCity city = dd::city::prepareCity(1);
  size_t objects = 0;
  for (auto _ : state) {
    auto engine = gameWithPhysics();
    buildObjects(*engine, city);
    objects = engine->objectCount();
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = double(objects);
}
BENCHMARK(BM_BuildCityObjects)->Unit(benchmark::kMillisecond);

// Everything a world load costs, one after the other on one core (the target: under 2 s).
void BM_BuildCityWhole(benchmark::State& state) {
  for (auto _ : state) {
    auto engine = gameWithPhysics();
    buildObjects(*engine, dd::city::prepareCity(1));
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildCityWhole)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---------------------------------------------------------------- drawing

constexpr int kDefaultFrames = 400;
constexpr int kWarmUpFrames = 30;  // shader compiles and the first uploads of the chunks

struct Figures {
  double meanMs = 0, medianMs = 0, p99Ms = 0, triangles = 0, drawCalls = 0, peakMB = 0;
  double cpuMs = 0;  // processor time per frame over all threads: the work, whatever the load
  double mainCpuMs = 0;  // of which the main thread's (the game, vertex work, binning)
  bool ok = false;
};

// User and system time so far of this process (all threads) or of the calling thread.
double cpuMs(int who = RUSAGE_SELF) {
  rusage usage{};
  getrusage(who, &usage);
  auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

Figures flyOver(const char* sceneName, float resolutionScale) {
  Figures f;
  const int frames = dd::bench::frameCount(kDefaultFrames);
  dd::Engine engine(dd::bench::drawingWindow());
  engine.log().setEcho(false);
  std::string error;
  auto window = dd::WindowSystem::open(engine, error);
  if (!window) return f;
  engine.addSystem(std::make_unique<dd::PhysicsWorld>(engine));
  dd::WindowSystem& w = engine.addSystem(std::move(window));
  for (dd::SceneDef& def : dd::city::cityTestScenes()) engine.scenes().addNamed(std::move(def));
  engine.scenes().loadNamed(sceneName);
  engine.scenes().finishFrameLoads();
  engine.shared<dd::RenderSettings>().resolutionScale = resolutionScale;
  for (int i = 0; i < kWarmUpFrames; ++i) engine.frame(1.0f / 60);
  std::vector<double> ms;
  const double cpuBefore = cpuMs(), mainCpuBefore = cpuMs(RUSAGE_THREAD);
  for (int i = 0; i < frames; ++i) {
    const auto t0 = Clock::now();
    engine.frame(1.0f / 60);
    ms.push_back(msSince(t0));
    f.triangles += double(w.renderer().stats().triangles) / frames;
    f.drawCalls += double(w.renderer().stats().drawCalls) / frames;
  }
  f.cpuMs = (cpuMs() - cpuBefore) / frames;
  f.mainCpuMs = (cpuMs(RUSAGE_THREAD) - mainCpuBefore) / frames;
  const dd::bench::FrameTimes times = dd::bench::summarise(std::move(ms));
  f.meanMs = times.meanMs;
  f.medianMs = times.medianMs;
  f.p99Ms = times.p99Ms;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  f.peakMB = double(usage.ru_maxrss) / 1024;  // kilobytes on Linux
  f.ok = true;
  return f;
}


const char* const kViews[] = {"city", "city-port"};  // downtown towers; the open port

void BM_DrawCity(benchmark::State& state) {
  const char* view = kViews[state.range(0)];
  const int threads = int(state.range(1));
  const float scale = float(state.range(2)) / 100;
  state.SetLabel(view);
  for (auto _ : state) {
    const Figures f = dd::bench::inChild<Figures>(threads, [&] { return flyOver(view, scale); });
    if (!dd::bench::reportFrames(state, f, kDefaultFrames)) return;
    state.counters["triangles"] = f.triangles;
    state.counters["draw_calls"] = f.drawCalls;
    state.counters["peak_MB"] = f.peakMB;
    state.counters["cpu_ms"] = f.cpuMs;
    state.counters["main_cpu_ms"] = f.mainCpuMs;
  }
}
// (view, threads, resolution %): 0 threads is all the rasteriser's threads, 2 is
// LP_NUM_THREADS=2; 70 % is the middle quality preset's resolution scale.
BENCHMARK(BM_DrawCity)
    ->Args({0, 0, 100})->Args({0, 2, 100})->Args({1, 0, 100})->Args({1, 2, 100})
    ->Args({0, 0, 70})->Args({0, 2, 70})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return dd::bench::glBenchMain(argc, argv); }
