#pragma once
#include <cstdint>
#include <string>

namespace dd {

// What the command line asked for; subsystems read the parts that concern them.
struct LaunchOptions {
  bool headless = false;
  int64_t frames = -1;     // stop after this many frames (-1: run until quit)
  double seconds = -1;     // stop after this much game time (-1: no limit)
  uint64_t seed = 1;
  std::string dataDir;     // empty: the XDG data folder
  std::string scene;       // build index or a named test scene; empty: 0
  std::string inputFile;
  std::string dumpState;
  std::string screenshot;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool autopilot = false;
  bool noFrameCap = false;
  bool dev = false;
  int offlineMissions = -1;  // -1 as the preferences say; 0 or 1: chosen now, and kept
  bool eventContent = true;  // false: the world without its events (benchmarks compare the two)
  std::string checkUrl = "https://www.wikipedia.org/";
  std::string siteHost = kDefaultSiteHost;  // the publisher's pages: privacy, terms, main

  static constexpr const char* kDefaultSiteHost = "www.drift-district.example";
};

}  // namespace dd
