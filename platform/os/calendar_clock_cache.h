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

// Whole seconds since 1970 (UTC) at tick count `tickMs` (milliseconds, never
// wrapping in practice: 64 bits). The system time is read only when the last
// reading no longer serves; it is not read at all otherwise.
int64_t calendarSecondsAt(CalendarClockCache& cache, uint64_t tickMs,
                          SystemFileTime readSystemTime);
