// What the world's events cost: the same autopilot drive in two worlds side by side, one with
// every event spot, zone, radar and ticket and their HUD pieces and one without, stepped in
// turns so that both meet the same machine load. Headless frames (the target: the events
// within 3% of the frame without them), heap bytes the events add (each world in a child
// process of its own; under 10 MB), and
// rendered 1280x720 frames under software GL (within 5%), the worlds taking turns.
//
// With --shots DIR it stages the events in a window instead and writes a picture of each:
// a spot with its icon and button, the countdown, a zone half full, a radar pass, the reward
// panel, a ticket caption and the activity board.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "GlBench.h"
#include "app/App.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/RectTransform.h"
#include "events/MNetState.h"
#include "events/MRadar.h"
#include "events/MTickets.h"
#include "state/GameConstants.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "world/hud/GameGUI.h"

namespace {

constexpr int kWarmUpFrames = 600;  // ten seconds: the car under way
constexpr int kTurnFrames = 100;    // frames each world steps before the other takes its turn
constexpr int kHeadlessFrames = 2400;
constexpr int kDrawnFrames = 300;
constexpr int kDrawnPairs = 4;     // drawn runs of each world, in turns

dd::LaunchOptions worldOptions(bool events, bool headless, const std::string& dir) {
  dd::LaunchOptions o = headless ? dd::LaunchOptions{} : dd::bench::drawingWindow();
  o.headless = headless;
  o.scene = "3";
  o.autopilot = true;
  o.eventContent = events;
  o.checkUrl = "https://127.0.0.1:9/";
  o.dataDir = (std::filesystem::temp_directory_path() / dir).string();
  std::filesystem::remove_all(o.dataDir);
  std::filesystem::create_directories(o.dataDir);
  dd::bench::fixedResolution(o.dataDir);
  return o;
}

std::unique_ptr<dd::App> startWorld(const dd::LaunchOptions& o, int warmUp) {
  auto app = std::make_unique<dd::App>(o);
  std::string error;
  if (!app->init(error)) {
    std::fprintf(stderr, "events bench: %s\n", error.c_str());
    return nullptr;
  }
  app->engine().log().setEcho(false);
  for (int i = 0; i < warmUp; ++i) app->step(1.0f / 60);
  return app;
}

double heapBytes() { return static_cast<double>(mallinfo2().uordblks); }

double stepMs(dd::App& app, int frames) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) app.step(1.0f / 60);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct Pair {
  double withMs = 0, withoutMs = 0;
};

// Both worlds drive the same seeded route; each takes its turn of frames in alternation.
Pair alternate(dd::App& with, dd::App& without, int frames) {
  Pair p;
  for (int done = 0; done < frames; done += kTurnFrames) {
    p.withMs += stepMs(with, kTurnFrames);
    p.withoutMs += stepMs(without, kTurnFrames);
  }
  p.withMs /= frames;
  p.withoutMs /= frames;
  return p;
}

struct Heap {
  double bytes = 0;
  bool ok = false;
};

// The heap a world holds once under way, measured in a child of its own so that nothing one
// world leaves behind counts for the other.
Heap worldHeap(bool events) {
  Heap h;
  const double before = heapBytes();
  auto app = startWorld(worldOptions(events, true, events ? "dd_events_heap_with" : "dd_events_heap_without"),
                        kWarmUpFrames);
  if (!app) return h;
  h.bytes = heapBytes() - before;
  h.ok = true;
  return h;
}

void BM_HeapWithAndWithoutEvents(benchmark::State& state) {
  for (auto _ : state) {
    const Heap without = dd::bench::inChild<Heap>(0, [] { return worldHeap(false); });
    const Heap with = dd::bench::inChild<Heap>(0, [] { return worldHeap(true); });
    if (!with.ok || !without.ok) {
      state.SkipWithError("the world did not start");
      return;
    }
    state.SetIterationTime(1);
    state.counters["with_MB"] = with.bytes / 1e6;
    state.counters["without_MB"] = without.bytes / 1e6;
    state.counters["added_MB"] = (with.bytes - without.bytes) / 1e6;
  }
}
BENCHMARK(BM_HeapWithAndWithoutEvents)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameWithAndWithoutEvents(benchmark::State& state) {
  for (auto _ : state) {
    auto without = startWorld(worldOptions(false, true, "dd_events_bench_without"), kWarmUpFrames);
    auto with = startWorld(worldOptions(true, true, "dd_events_bench_with"), kWarmUpFrames);
    if (!with || !without) {
      state.SkipWithError("the world did not start");
      return;
    }
    const Pair p = alternate(*with, *without, kHeadlessFrames);
    state.SetIterationTime(p.withMs * kHeadlessFrames / 1000.0);
    state.counters["with_ms"] = p.withMs;
    state.counters["without_ms"] = p.withoutMs;
    state.counters["added_pct"] = 100.0 * (p.withMs - p.withoutMs) / p.withoutMs;
    state.counters["objects_added"] =
        double(with->engine().objectCount()) - double(without->engine().objectCount());
  }
}
BENCHMARK(BM_HeadlessFrameWithAndWithoutEvents)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

struct Drawn {
  double medianMs = 0;
  bool ok = false;
};

Drawn drawnDrive(bool events) {
  Drawn d;
  auto app = startWorld(worldOptions(events, false, events ? "dd_events_draw_with" : "dd_events_draw_without"),
                        kWarmUpFrames / 4);
  if (!app || !app->windowed()) return d;
  std::vector<double> ms;
  for (int i = 0; i < dd::bench::frameCount(kDrawnFrames); ++i) ms.push_back(stepMs(*app, 1));
  d.medianMs = dd::bench::summarise(std::move(ms)).medianMs;
  d.ok = true;
  return d;
}

void BM_DrawnFrameWithAndWithoutEvents(benchmark::State& state) {
  for (auto _ : state) {
    // One window at a time, so the worlds take turns as whole runs: without, with, with,
    // without, ... so that a machine growing busier or quieter weighs on both alike. Each
    // run counts its median frame, which one slow frame does not move.
    double sum[2] = {0, 0};
    double lowestPct = 1e9, highestPct = -1e9;
    for (int pair = 0; pair < kDrawnPairs; ++pair) {
      Drawn run[2];
      for (int k = 0; k < 2; ++k) {
        const bool events = (k == 1) == (pair % 2 == 0);
        run[events] = dd::bench::inChild<Drawn>(0, [events] { return drawnDrive(events); });
      }
      if (!run[0].ok || !run[1].ok) {
        state.SkipWithError("no GL window could be opened");
        return;
      }
      for (int k = 0; k < 2; ++k) sum[k] += run[k].medianMs / kDrawnPairs;
      const double pct = 100.0 * (run[1].medianMs - run[0].medianMs) / run[0].medianMs;
      lowestPct = std::min(lowestPct, pct);
      highestPct = std::max(highestPct, pct);
    }
    state.SetIterationTime(sum[1] * kDrawnFrames / 1000.0);
    state.counters["with_ms"] = sum[1];
    state.counters["without_ms"] = sum[0];
    state.counters["added_pct"] = 100.0 * (sum[1] - sum[0]) / sum[0];
    state.counters["pair_pct_low"] = lowestPct;
    state.counters["pair_pct_high"] = highestPct;
  }
}
BENCHMARK(BM_DrawnFrameWithAndWithoutEvents)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- pictures of the events

class Stage {
 public:
  explicit Stage(dd::App& app, std::string dir) : app_(app), dir_(std::move(dir)) {}
  dd::Engine& e() { return app_.engine(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app_.step(1.0f / 60);
  }
  // The driven car at an object's place, turned as it is, moving at `speedMs` along it.
  void carTo(dd::GameObject& target, float speedMs = 0, glm::vec3 offset = glm::vec3(0)) {
    auto* body = e().find("MainCar")->get<dd::RigidBody>();
    glm::vec3 p = target.transform().position() + target.transform().rotation() * offset;
    body->setPose(p + glm::vec3(0, 0.6f, 0), target.transform().rotation());
    body->setVelocity(target.transform().forward() * speedMs);
    body->setAngularVelocity(glm::vec3(0));
  }
  bool tap(const char* name) {
    dd::GameObject* o = e().find(name);
    auto* rt = o ? o->get<dd::RectTransform>() : nullptr;
    if (!rt) return false;
    auto c = rt->worldCorners();
    glm::vec2 at = (c[0] + c[2]) * 0.5f;
    e().input().pushPointer(0, dd::PointerAction::Down, at);
    frames(1);
    e().input().pushPointer(0, dd::PointerAction::Up, at);
    frames(1);
    return true;
  }
  void shot(const char* name) {
    std::string path = dir_ + "/19-" + name + ".png";
    std::printf("%s: %s\n", path.c_str(), e().screenshot(path) ? "written" : "FAILED");
  }
  template <class T>
  T* first() {
    for (const auto& o : e().objects())
      if (!o->destroyed())
        if (T* c = o->get<T>()) return c;
    return nullptr;
  }

 private:
  dd::App& app_;
  std::string dir_;
};

int takeShots(const std::string& dir) {
  dd::LaunchOptions o = worldOptions(true, false, "dd_events_shots");
  o.autopilot = false;
  auto app = startWorld(o, 40);
  if (!app || !app->windowed()) return 1;
  Stage s(*app, dir);
  dd::GameState& w = dd::gameState(s.e());
  dd::MainGameState& g = dd::mainGame(s.e());

  // A spot with its icon and the start button, seen from behind the car as it stops.
  s.carTo(*s.e().find("EventStart 0"), 0, {0, 0, -9});
  s.frames(60);
  s.carTo(*s.e().find("EventStart 0"));
  s.frames(90);
  s.shot("spot");
  s.tap("StartEventBut");
  s.frames(120);
  s.shot("countdown");
  s.carTo(*s.e().find("EventDestination 0"));
  s.frames(150);
  s.shot("reward");

  // A zone half full.
  dd::MNetState* zone = s.first<dd::MNetState>();
  s.carTo(zone->gameObject());
  s.frames(5 * 60 + 30);
  s.shot("zone");
  s.frames(5 * 60);  // completed: the board shows its cooldown

  // A radar passed at speed: from 60 m out along the road, fast.
  dd::MRadar* radar = s.first<dd::MRadar>();
  dd::GameObject& point = radar->mainspeedZone->transform().gameObject();
  const float fastMs = radar->targetCarSpeed * dd::kShownPerKmh / dd::kShownSpeedPerUnit + 6;
  s.carTo(point, fastMs, {0, 0, -60});
  auto* body = s.e().find("MainCar")->get<dd::RigidBody>();
  for (int i = 0; i < 120 && !radar->radarPassed; ++i) {
    body->setVelocity(point.transform().forward() * fastMs);  // held at speed through the zone
    s.frames(1);
  }
  s.frames(12);
  s.shot("radar");

  // A ticket caption.
  dd::MTickets* ticket = s.first<dd::MTickets>();
  g.languageGame = 2;
  s.carTo(ticket->gameObject(), 0, {0, 0, -8});
  s.frames(50);
  s.carTo(ticket->gameObject());
  s.frames(40);
  s.shot("ticket");
  g.languageGame = 1;

  // The activity board behind the pause panel.
  s.frames(60);
  s.tap("PauseBut");
  s.tap("ActivitiesBut");
  s.frames(30);
  s.shot("board");
  (void)w;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--shots") == 0) return takeShots(argv[i + 1]);
  return dd::bench::glBenchMain(argc, argv);
}
