#pragma once
// Shared by the benchmarks that draw through software GL: each measurement runs in a child
// process (so LP_NUM_THREADS takes effect and one run's GL state never leaks into the next),
// and without a display the program runs itself again under Xvfb.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/LaunchOptions.h"
#include "state/PlayerChoices.h"
#include "state/Preferences.h"

namespace dd::bench {

// The window every drawing case measures: 1280x720 without the frame cap.
inline LaunchOptions drawingWindow() {
  LaunchOptions o;
  o.width = 1280;
  o.height = 720;
  o.noFrameCap = true;
  return o;
}

// The game follows its frame budget with the 3D view's resolution by default; a benchmark that
// compares builds or settings measures at the resolution it asks for, so its data folder says no.
inline void fixedResolution(const std::string& dataDir) {
  Preferences prefs(std::filesystem::path(dataDir) / Preferences::kFileName);
  prefs.setFlag(kDynamicResolutionChoice, false);
  std::string why;
  prefs.save(why);
}

struct FrameTimes {
  double meanMs = 0, medianMs = 0, p95Ms = 0, p99Ms = 0;
};

inline FrameTimes summarise(std::vector<double> frameMs) {
  FrameTimes t;
  if (frameMs.empty()) return t;
  for (double m : frameMs) t.meanMs += m / double(frameMs.size());
  std::sort(frameMs.begin(), frameMs.end());
  t.medianMs = frameMs[frameMs.size() / 2];
  t.p95Ms = frameMs[size_t(double(frameMs.size()) * 0.95)];
  t.p99Ms = frameMs[size_t(double(frameMs.size()) * 0.99)];
  return t;
}

// The most memory this process has held so far (resident), in MB.
inline double peakResidentMB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  double kib = 0;
  while (status >> key)
    if (key == "VmHWM:") {
      status >> kib;
      break;
    }
  return kib / 1024;
}

// Frames a drawing case measures: DD_BENCH_FRAMES shortens a run for a quick look while
// tuning.
inline int frameCount(int defaultFrames) {
  const char* n = std::getenv("DD_BENCH_FRAMES");
  const int frames = n ? std::atoi(n) : 0;
  return frames > 0 ? frames : defaultFrames;
}

// Runs measure() in a child with the given rasteriser thread count (0: as many as it likes)
// and returns what it measured; a default Figures when the child could not report.
template <class Figures, class Measure>
Figures inChild(int threads, Measure&& measure) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (threads > 0) setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
    const Figures f = measure();
    (void)!write(fds[1], &f, sizeof f);
    _exit(0);
  }
  close(fds[1]);
  Figures f;
  if (pid < 0 || read(fds[0], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) f = {};
  close(fds[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return f;
}

// A drawing case's figures as every bench reports them: its frames' time (for the manual
// timer) and mean, median and p99. False, and the case skipped, when no window opened.
template <class Figures>
bool reportFrames(benchmark::State& state, const Figures& f, int defaultFrames) {
  if (!f.ok) {
    state.SkipWithError("no GL window could be opened");
    return false;
  }
  state.SetIterationTime(f.meanMs * frameCount(defaultFrames) / 1000.0);
  state.counters["mean_ms"] = f.meanMs;
  state.counters["median_ms"] = f.medianMs;
  state.counters["p99_ms"] = f.p99Ms;
  return true;
}

inline int glBenchMain(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if ((!display || !*display) && !std::getenv("DD_BENCH_UNDER_XVFB")) {
    // No display: run again under a virtual one (an argument vector, no shell).
    setenv("DD_BENCH_UNDER_XVFB", "1", 1);
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                            const_cast<char*>("-s"), const_cast<char*>("-screen 0 1280x720x24")};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace dd::bench
