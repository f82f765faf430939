/*
 * Builds the stored date-time by shifting the system clock from the 1970 epoch to year 1 and to
 * local time, then tagging the kind.
 */
#include "state/DateTimeNow.h"

#include <chrono>
#include <ctime>

namespace dd {

namespace {
constexpr int64_t kTicksTo1970 = 621355968000000000;  // 0001-01-01 to 1970-01-01
// 2 << 62 sets the top bit, so a stored value is negative; compare through dateTimeTicks.
constexpr uint64_t kLocalKind = uint64_t{2} << 62;
}  // namespace

int64_t dateTimeNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  int64_t sinceEpochTicks = duration_cast<microseconds>(now.time_since_epoch()).count() * 10;
  int64_t localTicks = kTicksTo1970 + sinceEpochTicks + int64_t{local.tm_gmtoff} * kTicksPerSecond;
  return static_cast<int64_t>(static_cast<uint64_t>(localTicks) | kLocalKind);
}

}  // namespace dd
