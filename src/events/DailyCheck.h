#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace dd {

class Engine;
class Log;
struct MainGameState;

// The calendar day of the cooldowns. When the local date is later than the stored datePlay,
// entries 0..31 of netstates_a and dailyRadar_a are cleared (every zone and radar is ready
// again; tickets live at 40 and above and stay collected) and today is stored. The same day
// changes nothing. A stored date ahead of today (the clock was set back, or the save comes
// from a fast clock) clears nothing and is kept, so moving the clock back and forth frees
// nothing; a stored value that is no date at all counts as never checked.
struct DailyCheck {
  static constexpr int kDailyEntries = 32;  // zones 0..19 and radars 20..31 (room to 30 + 31)

  enum class Outcome { Cleared, SameDay, StoredAhead };
  static Outcome run(MainGameState& state, int64_t nowRaw, Log& log);
  // With the local clock (on the account panel's creation and the world scene's).
  static Outcome runNow(Engine& engine);

  // The date part of a stored date-time (midnight, kind bits kept); nothing for no date.
  static std::optional<int64_t> dayOf(int64_t raw);

  // An index into one of the two arrays that the content may hold: false (with a log line)
  // outside 0..99 or the array, so that the object stays off rather than read elsewhere.
  static bool usableIndex(Engine& engine, int index, const std::vector<float>& entries,
                          const char* what);
};

}  // namespace dd
