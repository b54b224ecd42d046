#include "platform/os/calendar_clock_cache.h"

// The whole second changes once a second, so the system time is read again
// only from shortly before the tick count says the next second begins:
// between, a call is a read of the tick count and of the last reading. A
// system time that is set back or forward shows from the next second's
// beginning on, within a second.
namespace {

constexpr uint64_t kFileTicksPerSecond = 10000000;          // file time: 100 ns
constexpr uint64_t kUnixEpoch = 116444736000000000ull;      // 1970 in file time
constexpr uint64_t kFileTicksPerMillisecond = 10000;
// The tick count moves in steps of about 16 ms and the system time may lag
// by as much; from 50 ms before the predicted second the clock is read.
constexpr uint64_t kMarginMs = 1000 - kCalendarLongestSpanMs;

}  // namespace

int64_t calendarSecondsRead(CalendarClockCache& cache, uint64_t tickMs,
                            SystemFileTime readSystemTime) {
  const uint64_t fileTime = readSystemTime();
  // A clock set before 1970 reads 0.
  const uint64_t time = fileTime > kUnixEpoch ? fileTime - kUnixEpoch : 0;
  const uint64_t seconds = time / kFileTicksPerSecond;
  // Past 2106 the second no longer fits beside the stamp: no shortcut.
  if (seconds > UINT32_MAX) return static_cast<int64_t>(seconds);
  const uint64_t leftMs =
      (kFileTicksPerSecond - time % kFileTicksPerSecond) / kFileTicksPerMillisecond;
  if (leftMs > kMarginMs) {
    const uint64_t end = tickMs + (leftMs - kMarginMs);
    cache.untilTick.store(end, std::memory_order_relaxed);
    cache.stampedSecond.store((seconds << 32) | static_cast<uint32_t>(end),
                              std::memory_order_relaxed);
  }
  return static_cast<int64_t>(seconds);
}
