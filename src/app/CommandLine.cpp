/*
 * Turns the argument list into a CommandLine without acting on it: the caller prints, plays or
 * fails. Small parsers check each kind of number strictly, and parseCommandLine() walks the
 * arguments from left to right, stopping at the first mistake. A mistake is reported through
 * `error`, which must be looked at before the command or options, since those may be half filled
 * by then.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace dd {

namespace {

// The largest window asked for: an 8K screen. Bigger ones cost gigabytes under software GL.
constexpr int64_t kMaxWidth = 7680;
constexpr int64_t kMaxHeight = 4320;
constexpr int64_t kMinSide = 64;

// from_chars stops at the first character that does not fit, so the end is compared as well: "12x"
// is refused, as are an empty string and a number too big for 64 bits. `out` may have been written
// even when the result is false.
bool parseInt(const std::string& s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseUnsigned(const std::string& s, uint64_t& out) {
  // The sign is refused here so that no negative seed can pass as a large unsigned one.
  if (s.empty() || s[0] == '-') return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseSeconds(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    // stod accepts a leading number and also "inf" and "nan", hence the three tests: "1.5s" uses 3
    // of its 4 characters and fails. Text with no number, or one out of range, throws and ends in
    // the catch.
    return used == s.size() && std::isfinite(out) && out >= 0;
  } catch (...) {
    return false;
  }
}

bool parseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  // Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails because
  // "720x2" is not a number.
  if (x == std::string::npos) return false;
  int64_t a = 0, b = 0;
  if (!parseInt(s.substr(0, x), a) || !parseInt(s.substr(x + 1), b)) return false;
  // Checked in 64 bits before narrowing, so a huge value cannot wrap into the allowed range. `w`
  // and `h` stay untouched on failure.
  if (a < kMinSide || b < kMinSide || a > kMaxWidth || b > kMaxHeight) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

}  // namespace

std::string usageText() {
  return R"(usage: drift-district [options]
       drift-district save show FILE

  --headless           no window, no sound; frames of exactly 1/60 s, as fast as possible
  --frames N           stop after N frames
  --seconds S          stop after S seconds (of 1/60 s frames when headless)
  --seed N             seed of the random generator (default 1)
  --data-dir DIR       the persistent data folder (default: the XDG data folder)
  --scene N|NAME       start in build index N (0..4) or a named test scene
  --input FILE         replay timed key and pointer events (see README)
  --autopilot          a driver that follows the roads takes the wheel
  --screenshot FILE    write a PNG of the last frame
  --dump-state FILE    write the shared and world state as JSON at exit
  --size WxH           window size (default 1280x720)
  --fullscreen         fullscreen window
  --no-frame-cap       do not cap the frame rate at 60 (benchmarks)
  --check-url URL      address of the connectivity check (https)
  --dev                show the developer panel
  --version            print the version
  --help               this text
)";
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  LaunchOptions& o = cl.options;
  // "save" is a command only as the first argument; later on it is an unknown option. Nothing else
  // may accompany it.
  if (!args.empty() && args[0] == "save") {
    if (args.size() == 3 && args[1] == "show") {
      cl.command = CommandLine::Command::SaveShow;
      cl.saveFile = args[2];
    } else {
      cl.error = "expected: save show FILE";
    }
    return cl;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like and moves `i` past it, so "--scene --dev"
    // asks for a scene called "--dev". When there is none it sets the error, and the caller leaves
    // the loop.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        cl.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--no-frame-cap") {
      o.noFrameCap = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on, so a later mistake still wins over the help, and of --help and --version
      // the last one given counts.
      cl.command = CommandLine::Command::Help;
    } else if (a == "--version") {
      cl.command = CommandLine::Command::Version;
    } else if (a == "--frames") {
      if (!value(v)) break;
      // A negative count is refused because App reads it as no limit.
      if (!parseInt(v, o.frames) || o.frames < 0) cl.error = "--frames wants a whole number >= 0";
    } else if (a == "--seconds") {
      if (!value(v)) break;
      if (!parseSeconds(v, o.seconds)) cl.error = "--seconds wants a number of seconds >= 0";
    } else if (a == "--seed") {
      if (!value(v)) break;
      if (!parseUnsigned(v, o.seed)) cl.error = "--seed wants a whole number >= 0";
    } else if (a == "--size") {
      if (!value(v)) break;
      if (!parseSize(v, o.width, o.height))
        cl.error = "--size wants WxH from " + std::to_string(kMinSide) + "x" + std::to_string(kMinSide) +
                   " to " + std::to_string(kMaxWidth) + "x" + std::to_string(kMaxHeight) + ", e.g. 1280x720";
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) break;
      if (o.dataDir.empty()) cl.error = "--data-dir wants a folder";
    } else if (a == "--scene") {
      if (!value(o.scene)) break;
      if (o.scene.empty()) cl.error = "--scene wants a build index or a scene name";
    } else if (a == "--input") {
      // An empty path is let through here and for the two output files below; App treats it as not
      // asked for.
      if (!value(o.inputFile)) break;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) break;
    } else if (a == "--dump-state") {
      if (!value(o.dumpState)) break;
    } else if (a == "--check-url") {
      if (!value(o.checkUrl)) break;
      // rfind with position 0 matches at the start only, which makes it a prefix test.
      if (o.checkUrl.rfind("https://", 0) != 0 && o.checkUrl.rfind("http://", 0) != 0)
        cl.error = "--check-url wants an http or https address";
    } else {
      cl.error = "unknown option " + a;
    }
    if (!cl.error.empty()) break;
  }
  return cl;
}

}  // namespace dd
