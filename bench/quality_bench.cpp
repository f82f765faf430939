// What the settings panel's graphics choices cost: the world drawn at 1280x720 under software
// GL with the autopilot driving, for each quality preset, with ambient occlusion off and on and
// the car camera's sharpen pass on and off, with the rasteriser's threads as given. A preset
// is one child process (its resolution scale sizes the frame's targets); within it the four
// mixes of occlusion and sharpen take turns frame by frame, so each sees the same drive. The
// whole table prints at the end of the run, median and 99th percentile per mix.
//
//   bench_quality                                  2 threads and all of them
//   bench_quality --benchmark_filter=/threads:2/   2 threads only
//
// DD_BENCH_SHOTS=DIR writes a PNG of the view at each preset, sharpen on and off, after the
// drive (from the 2-thread run). DD_BENCH_MIX=0..3 times one mix alone (the others read 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GlBench.h"
#include "ambient/Sharpen.h"
#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "menus/Settings.h"
#include "state/MainGameState.h"

namespace {

constexpr int kDefaultFrames = 600;      // measured, shared by the four mixes
constexpr int kUnderWayFrames = 240;     // four seconds: the car is moving, traffic has come
constexpr int kMixes = 4;                // occlusion off/on x sharpen on/off
constexpr const char* kPresetNames[3] = {"low", "middle", "high"};

struct Mix {
  bool occlusion, sharpen;
};
constexpr Mix kMixOf[kMixes] = {{false, true}, {true, true}, {false, false}, {true, false}};

struct Figures {
  double medianMs[kMixes]{}, p99Ms[kMixes]{};
  bool ok = false;
};

void useMix(dd::Engine& e, const Mix& m) {
  dd::mainGame(e).ssao = m.occlusion;  // the world applies the stored choice
  e.shared<dd::RenderSettings>().ambientOcclusion = m.occlusion;
  for (const auto& o : e.objects())
    if (auto* s = o->get<dd::Sharpen>()) s->setEnabled(m.sharpen);
}

void shoot(dd::App& app, const std::string& dir, int preset, bool sharpen) {
  useMix(app.engine(), {false, sharpen});
  for (int i = 0; i < 3; ++i) app.step(1.0f / 60);
  const std::string path = dir + "/21-world-" + kPresetNames[preset] + (sharpen ? "" : "-nosharpen") + ".png";
  if (!app.engine().screenshot(path)) std::fprintf(stderr, "quality bench: could not write %s\n", path.c_str());
}

Figures driveAtPreset(int preset, const std::string& shots) {
  Figures f;
  dd::LaunchOptions o = dd::bench::drawingWindow();
  o.scene = "3";
  o.autopilot = true;
  o.checkUrl = "https://127.0.0.1:9/";
  o.dataDir = (std::filesystem::temp_directory_path() / ("dd_quality_bench_" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(o.dataDir);
  std::filesystem::create_directories(o.dataDir);
  dd::App app(o);
  std::string error;
  if (!app.init(error)) {
    std::fprintf(stderr, "quality bench: %s\n", error.c_str());
    return f;
  }
  dd::Engine& e = app.engine();
  e.log().setEcho(false);
  for (int i = 0; i < 3600 && !e.find("CarSpowner"); ++i) app.step(1.0f / 60);  // loaded in the background
  dd::mainGame(e).graph_quality = preset;
  dd::settings::applyPreset(e, preset);
  for (int i = 0; i < kUnderWayFrames; ++i) {
    useMix(e, kMixOf[i % kMixes]);  // every mix's targets and programs made before timing
    app.step(1.0f / 60);
  }
  const int frames = dd::bench::frameCount(kDefaultFrames);
  std::vector<double> ms[kMixes];
  const char* only = std::getenv("DD_BENCH_MIX");  // one mix alone, to check the turns change nothing
  for (int i = 0; i < frames; ++i) {
    const int mix = only ? std::atoi(only) % kMixes : i % kMixes;
    useMix(e, kMixOf[mix]);
    const auto t0 = std::chrono::steady_clock::now();
    app.step(1.0f / 60);
    ms[mix].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  for (int m = 0; m < kMixes; ++m) {
    const dd::bench::FrameTimes t = dd::bench::summarise(ms[m]);
    f.medianMs[m] = t.medianMs;
    f.p99Ms[m] = t.p99Ms;
  }
  if (!shots.empty()) {
    shoot(app, shots, preset, true);
    shoot(app, shots, preset, false);
  }
  f.ok = true;
  return f;
}

// Each run's figures by (threads, preset), for the table printed at the end.
std::map<std::pair<int, int>, Figures>& table() {
  static std::map<std::pair<int, int>, Figures> rows;
  return rows;
}

constexpr const char* kMixNames[kMixes] = {"plain", "occlusion", "nosharpen", "occlusion_nosharpen"};

// Arguments: rasteriser threads (0: as many as it likes), preset.
void BM_WorldAtPreset(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0)), preset = static_cast<int>(state.range(1));
  const char* dir = std::getenv("DD_BENCH_SHOTS");
  const std::string shots = dir && threads == 2 ? dir : "";
  for (auto _ : state) {
    const Figures f = dd::bench::inChild<Figures>(threads, [preset, shots] { return driveAtPreset(preset, shots); });
    table()[{threads, preset}] = f;
    if (!f.ok) {
      state.SkipWithError("the world did not open a window");
      return;
    }
    state.SetIterationTime(f.medianMs[0] / 1000);
    for (int m = 0; m < kMixes; ++m) {
      state.counters[std::string(kMixNames[m]) + "_median"] = f.medianMs[m];
      state.counters[std::string(kMixNames[m]) + "_p99"] = f.p99Ms[m];
    }
  }
}
BENCHMARK(BM_WorldAtPreset)
    ->ArgsProduct({{2, 0}, {0, 1, 2}})
    ->ArgNames({"threads", "preset"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void printTable() {
  if (table().empty()) return;
  std::printf("\nThe world at 1280x720 under software GL, median / p99 frame in ms (%d frames per preset)\n",
              dd::bench::frameCount(kDefaultFrames));
  std::printf("%-7s %-7s | %-17s | %-17s | %-17s | %-17s\n", "threads", "preset", "plain", "occlusion",
              "no sharpen", "occl., no sharpen");
  for (const auto& [key, f] : table()) {
    const std::string who = key.first > 0 ? std::to_string(key.first) : "all";
    std::printf("%-7s %-7s", who.c_str(), kPresetNames[key.second]);
    if (!f.ok) {
      std::printf(" | no window\n");
      continue;
    }
    for (int m = 0; m < kMixes; ++m) std::printf(" | %7.2f / %7.2f", f.medianMs[m], f.p99Ms[m]);
    std::printf("\n");
  }
  std::printf("(plain: sharpen on and occlusion off, as the game starts)\n");
}

}  // namespace

int main(int argc, char** argv) {
  const int rc = dd::bench::glBenchMain(argc, argv);  // under Xvfb when there is no display
  printTable();
  return rc;
}
