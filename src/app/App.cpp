/*
 * Carries one run from the command line to the exit code. runMain() parses the arguments and
 * either answers at once or builds an App, whose init() must succeed before run(), since it
 * creates the engine that the other methods use. run() steps frames until a limit, a quit request
 * or a signal, then lets the engine quit and writes the requested files. Windowed frames follow
 * the real clock; headless ones have a fixed length and never wait.
 */
#include "app/App.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/CommandLine.h"
#include "app/Platform.h"
#include "content/Scenes.h"
#include "engine/core/Version.h"
#include "state/JsonNumbers.h"
#include "state/SaveSystem.h"
#include "state/StateDump.h"

namespace dd {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;

// A termination signal asks the loop to end like a closed window, so the game saves first.
volatile std::sig_atomic_t terminationAsked = 0;
// Sets a flag and nothing else, because little more is allowed inside a signal handler; run()
// looks at it between frames.
extern "C" void askTermination(int) { terminationAsked = 1; }

// Clears the flag first, so a signal caught in an earlier run of the same process does not end
// this one at once.
void catchTermination() {
  terminationAsked = 0;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, askTermination);
}
}  // namespace

App::App(LaunchOptions options) : options_(std::move(options)) {}

App::~App() = default;

bool App::init(std::string& error) {
  // Falls back before the engine is built, so that the engine is given the corrected options.
  if (!options_.headless && !displayAvailable()) {
    std::printf("drift-district: no display here, so no window: running headless instead\n");
    options_.headless = true;
  }
  windowed_ = !options_.headless;
  // Tested after the fallback, so a screenshot asked for on a machine with no display is refused
  // too.
  if (!windowed_ && !options_.screenshot.empty()) {
    error = "--screenshot needs a window (there is no picture when headless)";
    return false;
  }
  engine_ = std::make_unique<Engine>(options_);
  if (!options_.inputFile.empty()) {
    script_ = InputScript::load(options_.inputFile, error);
    if (!script_) return false;
  }
  installPlatform(*engine_, windowed_);
  addStateDumps(*engine_);
  registerScenes(*engine_);

  SceneManager& scenes = engine_->scenes();
  const std::string& s = options_.scene;
  int index = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), index);
  // The whole text must be a number to count as an index: "3" loads index 3, while "3a" is looked
  // up as a name. An empty option starts scene 0.
  if (s.empty()) {
    scenes.load(0);
  } else if (ec == std::errc() && p == s.data() + s.size()) {
    if (!scenes.has(index)) {
      error = "--scene " + s + ": there is no scene with that build index (0..4)";
      return false;
    }
    scenes.load(index);
  } else {
    if (!scenes.hasNamed(s)) {
      error = "--scene " + s + ": no such scene; named scenes: " + namedSceneList(*engine_);
      return false;
    }
    scenes.loadNamed(s);
  }
  // The first scene is built now, as if a frame had just ended.
  scenes.finishFrameLoads();
  return true;
}

void App::step(float realDelta) {
  // The script gets the time at which this frame will end, and gets it before the frame runs, so
  // the frame sees its own events.
  if (script_) script_->feed(*engine_, engine_->time().unscaledTime() + realDelta);
  engine_->frame(realDelta);
}

// A negative limit means none, and 0 ends the run before its first frame. The slack on seconds
// keeps a sum of frame times that falls a hair short from costing one more frame.
bool App::limitReached() const {
  const Time& t = engine_->time();
  if (options_.frames >= 0 && t.frameCount() >= options_.frames) return true;
  if (options_.seconds >= 0 && t.unscaledTime() + 1e-9 >= options_.seconds) return true;
  return engine_->quitRequested();
}

int App::run() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  catchTermination();
  while (!limitReached() && !terminationAsked) {
    if (!windowed_) {
      step(kHeadlessFrame);
      continue;
    }
    auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    step(dt);
    int fps = engine_->time().targetFrameRate();
    // The wait is counted from the frame's start, so work time is included: at 60 fps a 5 ms frame
    // sleeps about 11.7 ms, and one over 16.7 ms does not sleep.
    if (!options_.noFrameCap && fps > 0) {
      auto frameEnd = now + std::chrono::duration_cast<clock::duration>(
                                std::chrono::duration<double>(1.0 / fps));
      std::this_thread::sleep_until(frameEnd);
    }
  }
  // Runs before finish(), so the state dump shows what the quit handlers left behind.
  engine_->applicationQuit();
  std::string error;
  if (!finish(error)) {
    std::fprintf(stderr, "drift-district: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

bool App::finish(std::string& error) {
  if (!options_.screenshot.empty() && !engine_->screenshot(options_.screenshot)) {
    error = "could not write the screenshot " + options_.screenshot;
    return false;
  }
  if (!options_.dumpState.empty()) {
    std::ofstream out(options_.dumpState, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write the state dump to " + options_.dumpState;
      return false;
    }
    nlohmann::json state = engine_->dumpState();
    // JSON has no spelling for infinity or NaN, so such numbers are dealt with before the text is
    // made.
    spellNonFinite(state);
    out << state.dump(2) << "\n";
    if (!out) {
      error = "writing the state dump to " + options_.dumpState + " failed";
      return false;
    }
  }
  return true;
}

int runMain(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl = parseCommandLine(args);
  if (!cl.error.empty()) {
    std::fprintf(stderr, "drift-district: %s\n%s", cl.error.c_str(), usageText().c_str());
    return 2;
  }
  switch (cl.command) {
    case CommandLine::Command::Help:
      std::printf("%s", usageText().c_str());
      return 0;
    case CommandLine::Command::Version:
      std::printf("drift-district %s\n", kVersion);
      return 0;
    case CommandLine::Command::SaveShow: {
      std::string json, why;
      if (!showSaveFile(cl.saveFile, json, why)) {
        std::fprintf(stderr, "drift-district: %s\n", why.c_str());
        return 1;
      }
      std::fputs(json.c_str(), stdout);
      return 0;
    }
    case CommandLine::Command::Play:
      break;
  }
  App app(cl.options);
  std::string error;
  if (!app.init(error)) {
    std::fprintf(stderr, "drift-district: %s\n", error.c_str());
    // Options that cannot be honoured exit with 2, like a malformed command line; a failure to
    // write the files at the end exits with 1.
    return 2;
  }
  return app.run();
}

}  // namespace dd
