/*
 * Checks the once-a-day reset of the cooldown arrays and the fitting of those arrays to their
 * expected length. DailyCheck::run compares the date stored in the state with the one passed in,
 * and clears the daily entries only when the day is a later one. Every case starts with a new
 * state and log, as the number of log lines is part of the result. Dates are made by dayAt, so no
 * test depends on the real clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "events/DailyCheck.h"
#include "state/DailyArrays.h"
#include "state/DateTimeNow.h"
#include "state/MainGameState.h"

namespace dd {
namespace {

// The top two bits hold the kind of date, here binary 10, and the 62 bits below them hold the
// ticks.
constexpr uint64_t kLocal = uint64_t{2} << 62;
// A local date-time `days` after a fixed day, at `hour`.
int64_t dayAt(int64_t days, int hour = 12) {
  const int64_t base = 739000 * kTicksPerDay;  // a day in 2024
  // The kind reaches the sign bit, so the bits are joined as unsigned and only then cast back.
  return static_cast<int64_t>(static_cast<uint64_t>(base + days * kTicksPerDay + hour * 3600 * kTicksPerSecond) |
                              kLocal);
}

void fillCooldowns(MainGameState& s) {
  // Entry 45 gets the value of a collected ticket, the others a running cooldown of 600.
  for (auto* a : {&s.netstates_a, &s.dailyRadar_a})
    for (size_t i = 0; i < a->size(); ++i) (*a)[i] = i == 45 ? 1.0f : 600.0f;
}

TEST(DailyCheck, ClearsZonesAndRadarsOnlyOnALaterDay) {
  using O = DailyCheck::Outcome;
  struct Case {
    const char* what;
    int64_t stored;
    O outcome;
  };
  // Today is 15:00, so the stored 23:00 of yesterday is only 16 hours back: the calendar day
  // counts, not 24 hours passed.
  const int64_t today = dayAt(0, 15);
  const Case cases[] = {
      {"never checked", 0, O::Cleared},
      {"same day, earlier hour", dayAt(0, 1), O::SameDay},
      {"yesterday", dayAt(-1, 23), O::Cleared},
      {"a year ago", dayAt(-365), O::Cleared},
      {"tomorrow (clock set back)", dayAt(1), O::StoredAhead},
      {"far ahead", dayAt(3000), O::StoredAhead},
      {"no date at all", int64_t(uint64_t{0x3FFFFFFFFFFFFFFF} | kLocal), O::Cleared},
  };
  for (const Case& c : cases) {
    MainGameState s;
    Log log;
    log.setEcho(false);
    fillCooldowns(s);
    s.datePlay = c.stored;
    EXPECT_EQ(DailyCheck::run(s, today, log), c.outcome) << c.what;
    bool cleared = c.outcome == O::Cleared;
    EXPECT_EQ(s.netstates_a[0], cleared ? 0 : 600) << c.what;
    // Entries 0..31 are the daily ones, so 31 is the last to be cleared and 32 the first to be
    // kept.
    EXPECT_EQ(s.dailyRadar_a[31], cleared ? 0 : 600) << c.what;
    EXPECT_EQ(s.dailyRadar_a[32], 600) << c.what << ": beyond the daily entries";
    EXPECT_EQ(s.netstates_a[45], 1.0f) << c.what << ": a collected ticket stays collected";
    if (cleared) EXPECT_EQ(s.datePlay, *DailyCheck::dayOf(today)) << c.what;
    else EXPECT_EQ(s.datePlay, c.stored) << c.what << ": kept";
    // A check on the same day is silent; a clear and a stored date ahead each write one line.
    EXPECT_EQ(log.lines().size(), c.outcome == O::SameDay ? 0u : 1u) << c.what;
  }
}

TEST(DailyCheck, ArraysOfAnyLengthAreClearedAsFarAsTheyGo) {
  // 0 and 31 fall short of the 32 daily entries, 100 and 120 go beyond them; the run must not
  // change the length.
  for (size_t n : {0u, 31u, 100u, 120u}) {
    MainGameState s;
    Log log;
    log.setEcho(false);
    s.netstates_a.assign(n, 9.0f);
    s.dailyRadar_a.assign(n, 9.0f);
    DailyCheck::run(s, dayAt(0), log);
    ASSERT_EQ(s.netstates_a.size(), n);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(s.dailyRadar_a[i], i < 32 ? 0 : 9) << n << " " << i;
  }
}

TEST(DailyCheck, WalkingTheClockFreesOnePerNewLatestDay) {
  MainGameState s;
  Log log;
  log.setEcho(false);
  s.datePlay = dayAt(0);
  int clears = 0;
  // From day 0: day 1 clears, day 0 finds the stored date ahead and keeps it, day 1 is then the
  // same day, and day 3 clears again.
  for (int64_t day : {1, 0, 1, 3}) {
    fillCooldowns(s);
    clears += DailyCheck::run(s, dayAt(day), log) == DailyCheck::Outcome::Cleared;
  }
  EXPECT_EQ(clears, 2) << "+1 and +2 clear; going back and returning to the same day do not";
  EXPECT_EQ(s.datePlay, *DailyCheck::dayOf(dayAt(3)));
}

TEST(DailyArrays, ShortArraysGrowLongOnesStayAndEntriesAreCutToTheirCooldown) {
  for (size_t n : {0u, 31u, 100u, 120u}) {
    MainGameState s;
    Log log;
    log.setEcho(false);
    s.netstates_a.assign(n, 5000.0f);
    s.dailyRadar_a.assign(n, 0.5f);
    DailyArrays::fit(s, log);
    EXPECT_EQ(s.netstates_a.size(), std::max<size_t>(n, 100)) << n;
    EXPECT_EQ(s.dailyRadar_a.size(), std::max<size_t>(n, 100)) << n;
    for (size_t i = 0; i < s.netstates_a.size(); ++i) {
      // 5000 is cut to 1500, while the radar's 0.5 is below its limit and stays; entries added by
      // growing start at 0.
      EXPECT_EQ(s.netstates_a[i], i < n ? 1500 : 0) << n << " " << i;
      EXPECT_EQ(s.dailyRadar_a[i], i < n ? 0.5f : 0) << n << " " << i;
    }
    // One line for each array that grew and one for the cutting, however many entries it touched:
    // 2 lines for length 0, 3 for 31, 1 for 100 and for 120.
    size_t expectedLines = (n < 100 ? 2 : 0) + (n > 0 ? 1 : 0);
    EXPECT_EQ(log.lines().size(), expectedLines) << n;
  }
}

}  // namespace
}  // namespace dd
