#pragma once
#include <cstdint>

namespace dd {

// The current local time as the save file's date-time (ticks since 0001-01-01 in the low
// 62 bits, kind "local" in the top 2), the value the daily check stores in datePlay.
int64_t dateTimeNow();

// The ticks of a stored date-time without its kind bits (for comparing dates).
inline int64_t dateTimeTicks(int64_t raw) {
  return static_cast<int64_t>(static_cast<uint64_t>(raw) & ((uint64_t{1} << 62) - 1));
}

inline constexpr int64_t kTicksPerSecond = 10000000;
inline constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;

}  // namespace dd
