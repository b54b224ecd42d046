// The calendar second reused between reads of the system time, for a clock
// where that read is dear and a tick count is cheap (Windows). The logic sees
// only the two readings, so a test drives it with a tick count and a system
// time of its own; the product passes the system's.
#pragma once

#include <atomic>
#include <cstdint>

// The last reading, shared by every thread that reads the clock. It is two
// words, each read and written whole (a 64-bit atomic is lock-free on 32-bit
// x86 as well, through SSE or cmpxchg8b): the tick count in milliseconds
// before which the second cannot have changed, and the whole second stamped
// with that tick's low half. Threads that store readings at once may leave
// one's tick beside the other's second; the stamp then differs and the pair
// is not used.
struct CalendarClockCache {
  std::atomic<uint64_t> untilTick{0};
  std::atomic<uint64_t> stampedSecond{0};  // second (high half), tick's low half
};

static_assert(std::atomic<uint64_t>::is_always_lock_free,
              "the calendar clock's cache must take no lock");

// Reads the system time as a file time: 100 ns steps since 1601 (UTC).
typedef uint64_t (*SystemFileTime)();

// The longest a reading serves: to 50 ms before the second's predicted turn.
constexpr uint64_t kCalendarLongestSpanMs = 950;

// Reads the system time and keeps the reading where it can serve.
int64_t calendarSecondsRead(CalendarClockCache& cache, uint64_t tickMs,
                            SystemFileTime readSystemTime);

// Whole seconds since 1970 (UTC) at tick count `tickMs` (milliseconds, 64
// bits: it does not turn). The system time is read only when the last
// reading no longer serves. A reading serves only from the tick at which it
// was taken to its end, so after a quiet spell of any length the first call
// reads the system time afresh. Inline: this is the path of nearly every call.
inline int64_t calendarSecondsAt(CalendarClockCache& cache, uint64_t tickMs,
                                 SystemFileTime readSystemTime) {
  const uint64_t stamped = cache.stampedSecond.load(std::memory_order_relaxed);
  const uint64_t until = cache.untilTick.load(std::memory_order_relaxed);
  // Unsigned: a tick at or past the reading's end, however far past, gives a
  // distance beyond the longest span.
  if (static_cast<uint32_t>(stamped) == static_cast<uint32_t>(until) &&
      until - tickMs - 1 < kCalendarLongestSpanMs)
    return static_cast<int64_t>(stamped >> 32);
  return calendarSecondsRead(cache, tickMs, readSystemTime);
}
