#pragma once
#include <vector>

namespace dd {

class Log;
struct MainGameState;

// What a save may hold in the two cooldown arrays, made usable: a short array (an old or
// damaged save) grows to 100 entries with zeros, a longer one is kept as it is, and an entry
// above the longest cooldown its array ever holds is cut to it, so that a bad number cannot
// lock a zone or radar for days. Each change logs one line.
struct DailyArrays {
  static constexpr int kEntries = 100;          // indices 0..99
  static constexpr float kZoneCooldownS = 1500;  // netstates_a: zones (tickets read 1)
  static constexpr float kRadarCooldownS = 700;  // dailyRadar_a

  static void fit(MainGameState& state, Log& log);
  // One array; `what` names it in the log.
  static void fit(std::vector<float>& entries, float longestS, const char* what, Log& log);
};

}  // namespace dd
