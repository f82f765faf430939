/*
 * Repairs the two cooldown arrays in place, each against its own ceiling, and sums up the cut
 * entries in one warning per array instead of one per entry.
 */
#include "state/DailyArrays.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "state/MainGameState.h"

namespace dd {

namespace {
constexpr const char* kTag = "save";
}

void DailyArrays::fit(std::vector<float>& entries, float longestS, const char* what, Log& log) {
  if (entries.size() < size_t(kEntries)) {
    log.warn(kTag, std::string(what) + " has " + std::to_string(entries.size()) + " entries; grown to " +
                       std::to_string(kEntries) + " with zeros");
    entries.resize(size_t(kEntries), 0.0f);
  }
  int cut = 0;
  for (float& v : entries) {
    // Tested first because NaN compares false with everything and would pass the ceiling check
    // below. Positive infinity is caught there: in netstates_a it becomes 1500, as 2000 would.
    if (std::isnan(v)) {
      v = 0;
      ++cut;
    } else if (v > longestS) {
      v = longestS;
      ++cut;
    }
  }
  if (cut > 0)
    log.warn(kTag, std::string(what) + ": " + std::to_string(cut) + " entries above " +
                       std::to_string(int(longestS)) + " s (or not a number) were cut");
}

void DailyArrays::fit(MainGameState& state, Log& log) {
  fit(state.netstates_a, kZoneCooldownS, "netstates_a", log);
  fit(state.dailyRadar_a, kRadarCooldownS, "dailyRadar_a", log);
}

}  // namespace dd
