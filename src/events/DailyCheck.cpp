/*
 * Decides whether a new calendar day has begun and, if so, zeroes the daily cooldown entries that
 * zones and radars count down. run() reduces both the current and the stored date-time to midnight
 * with dayOf() and compares them as plain ticks. The arrays and datePlay change together on one
 * path; the other outcomes leave the state untouched. runNow() supplies the game's state, clock
 * and log.
 */
#include "events/DailyCheck.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "state/DailyArrays.h"
#include "state/DateTimeNow.h"
#include "state/MainGameState.h"
#include "state/SaveRecord.h"

namespace dd {

namespace {

constexpr const char* kTag = "daily";
// The last moment a stored date-time can hold (31 December 9999, end of day).
constexpr int64_t kMaxTicks = 3155378975999999999;
// The top two of the 64 bits hold the kind; the tick count lies below them.
constexpr uint64_t kKindBits = uint64_t{3} << 62;

// Bounded by the array's own size, so a shorter array is cleared whole and not overrun.
void clearDaily(std::vector<float>& entries) {
  size_t n = std::min(entries.size(), size_t(DailyCheck::kDailyEntries));
  std::fill_n(entries.begin(), n, 0.0f);
}

}  // namespace

std::optional<int64_t> DailyCheck::dayOf(int64_t raw) {
  int64_t ticks = dateTimeTicks(raw);
  if (ticks > kMaxTicks) return std::nullopt;
  // Dropping the remainder of a day gives midnight: 15:30 on a date becomes 0:00 on the same date.
  // The kind bits are then put back, in unsigned arithmetic because they include the sign bit.
  int64_t midnight = ticks - ticks % kTicksPerDay;
  return static_cast<int64_t>(static_cast<uint64_t>(midnight) | (static_cast<uint64_t>(raw) & kKindBits));
}

DailyCheck::Outcome DailyCheck::run(MainGameState& state, int64_t nowRaw, Log& log) {
  std::optional<int64_t> today = dayOf(nowRaw);
  std::optional<int64_t> stored = dayOf(state.datePlay);
  if (!today) {
    log.warn(kTag, "the clock reads no valid date: nothing cleared");
    return Outcome::StoredAhead;
  }
  // With no valid stored date there is nothing to compare, so control falls through to the
  // clearing below.
  if (stored) {
    // Compared without the kind bits, so the same day saved under another kind still counts as the
    // same day.
    int64_t todayTicks = dateTimeTicks(*today), storedTicks = dateTimeTicks(*stored);
    if (todayTicks == storedTicks) return Outcome::SameDay;
    if (storedTicks > todayTicks) {
      log.warn(kTag, "the stored play date " + formatDateTime(state.datePlay) + " is ahead of today " +
                         formatDateTime(*today) + ": nothing cleared, the stored date kept");
      return Outcome::StoredAhead;
    }
  }
  clearDaily(state.netstates_a);
  clearDaily(state.dailyRadar_a);
  log.info("[" + std::string(kTag) + "] a new day (" + formatDateTime(*today) +
           "): zones and radars are ready again");
  // Storing today makes a second run on this date return SameDay, which keeps cooldowns started
  // since then.
  state.datePlay = *today;
  return Outcome::Cleared;
}

DailyCheck::Outcome DailyCheck::runNow(Engine& engine) {
  return run(mainGame(engine), dateTimeNow(), engine.log());
}

bool DailyCheck::usableIndex(Engine& engine, int index, const std::vector<float>& entries,
                             const char* what) {
  if (index >= 0 && index < DailyArrays::kEntries && size_t(index) < entries.size()) return true;
  engine.log().warn(kTag, std::string(what) + " index " + std::to_string(index) +
                              " is outside 0..99: the object stays off");
  return false;
}

}  // namespace dd
