// The garage under software GL at 1280x720: a frame of the workshop with the owned car on its
// turntable (target: at most 12 ms), the frames that open the car shop with its pictures, the
// first opening of the inbox (its pictures of the city taken then), the garage's and the
// world's load times (headless), and the memory of the car and inbox pictures. Each
// drawing case runs in a child process so that LP_NUM_THREADS reaches a fresh rasteriser.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "GlBench.h"
#include "app/App.h"
#include "app/Platform.h"
#include "content/Scenes.h"
#include "content/garage/CarPictures.h"
#include "content/garage/InboxPictures.h"
#include "engine/core/Engine.h"
#include "engine/render/Window.h"
#include "menus/MenuRequests.h"
#include "menus/mainGUI.h"
#include "state/GameConstants.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDefaultFrames = 300;
constexpr int kWarmUpFrames = 30;   // shader compiles, first uploads, the pictures taken
constexpr int kShopFrames = 30;     // the shop's first half second after its wait

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Figures {
  double meanMs = 0, medianMs = 0, p99Ms = 0;
  double shopMeanMs = 0, shopFirstMs = 0, inboxWorstMs = 0, loadMs = 0, picturesMb = 0;
  bool ok = false;
};

dd::LaunchOptions options(bool headless) {
  dd::LaunchOptions o = dd::bench::drawingWindow();
  o.headless = headless;
  o.checkUrl = "http://127.0.0.1:9/";
  o.dataDir = (std::filesystem::temp_directory_path() / ("dd_garage_bench_" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(o.dataDir);
  std::filesystem::create_directories(o.dataDir);
  dd::bench::fixedResolution(o.dataDir);
  return o;
}

Figures renderGarage() {
  Figures f;
  const int frames = dd::bench::frameCount(kDefaultFrames);
  dd::Engine engine(options(false));
  engine.log().setEcho(false);
  dd::installPlatform(engine, true);
  if (!engine.system<dd::WindowSystem>()) return f;
  dd::registerScenes(engine);
  const auto load0 = Clock::now();
  engine.scenes().load(dd::BuildIndex::Garage);
  engine.scenes().finishFrameLoads();
  f.loadMs = msSince(load0);
  for (int i = 0; i < kWarmUpFrames; ++i) engine.frame(1.0f / 60);
  dd::mainGUI* menu = engine.find("MAINMENU")->get<dd::mainGUI>();
  menu->OpenMenu(dd::menu::kFirstStartSeen);
  for (int i = 0; i < kWarmUpFrames; ++i) engine.frame(1.0f / 60);
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    const auto t0 = Clock::now();
    engine.frame(1.0f / 60);
    ms.push_back(msSince(t0));
  }
  const dd::bench::FrameTimes t = dd::bench::summarise(std::move(ms));
  f.meanMs = t.meanMs;
  f.medianMs = t.medianMs;
  f.p99Ms = t.p99Ms;

  // The shop: the frames after the 0.3 s wait show the list of pictures over the showroom.
  menu->OpenMenu(dd::menu::kOpenShop);
  for (int i = 0; i < 18; ++i) engine.frame(1.0f / 60);
  for (int i = 0; i < kShopFrames; ++i) {
    const auto t0 = Clock::now();
    engine.frame(1.0f / 60);
    const double one = msSince(t0);
    if (i == 0) f.shopFirstMs = one;
    f.shopMeanMs += one / kShopFrames;
  }
  // The inbox: its first frames after the wait take the city's pictures (the city made here
  // the first time, where the intro has not made it already).
  menu->OpenMenu(dd::menu::kShopBack);
  for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
  menu->OpenMenu(dd::menu::kOpenMessages);
  for (int i = 0; i < 30; ++i) {  // the wait, the panel shown, the booth drawn and gone
    const auto t0 = Clock::now();
    engine.frame(1.0f / 60);
    f.inboxWorstMs = std::max(f.inboxWorstMs, msSince(t0));
  }
  const size_t bytes = dd::carPictures(engine).sheetBytes() + dd::inboxPictures(engine).sheetBytes();
  f.picturesMb = static_cast<double>(bytes) / (1024.0 * 1024.0);
  f.ok = true;
  return f;
}

void BM_GarageFrame(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const Figures f = dd::bench::inChild<Figures>(threads, [] { return renderGarage(); });
    if (!dd::bench::reportFrames(state, f, kDefaultFrames)) return;
    state.counters["shop_first_ms"] = f.shopFirstMs;
    state.counters["shop_mean_ms"] = f.shopMeanMs;
    state.counters["inbox_first_worst_frame_ms"] = f.inboxWorstMs;
    state.counters["garage_load_ms"] = f.loadMs;
    state.counters["pictures_mb"] = f.picturesMb;
  }
}
// 0: all the rasteriser's threads; 2: LP_NUM_THREADS=2.
BENCHMARK(BM_GarageFrame)->Arg(0)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Headless loads as the game binary starts them: the scene built and its first frame run.
double headlessLoadMs(const char* scene) {
  dd::LaunchOptions o = options(true);
  o.scene = scene;
  const auto t0 = Clock::now();
  dd::App app(o);
  std::string error;
  if (!app.init(error)) return -1;
  app.engine().log().setEcho(false);
  app.step(1.0f / 60);
  return msSince(t0);
}

void BM_HeadlessLoad(benchmark::State& state) {
  const char* scene = state.range(0) == dd::BuildIndex::Garage ? "2" : "3";
  for (auto _ : state) {
    const double ms = headlessLoadMs(scene);
    if (ms < 0) {
      state.SkipWithError("the scene did not start");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
    state.counters["load_ms"] = ms;
  }
}
BENCHMARK(BM_HeadlessLoad)->Arg(dd::BuildIndex::Garage)->Arg(dd::BuildIndex::World)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return dd::bench::glBenchMain(argc, argv); }
