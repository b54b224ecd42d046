#include <windows.h>

#include <atomic>
#include <cstdint>

#include "platform/os/calendar_clock.h"

// The C runtime's time() looks at the time zone on every call (about 5 us
// under Wine), and even the system time as a file time costs some 100 ns
// there. The whole second changes once a second, so the system time is read
// again only from shortly before the tick count says the next second begins:
// between, a call is a read of the tick count (the kernel's shared page) and
// of the last reading. A system time that is set back or forward shows from
// the next second's beginning on, within a second.
namespace {

constexpr uint64_t kTicksPerSecond = 10000000;               // file time: 100 ns
constexpr uint64_t kUnixEpoch = 116444736000000000ull;       // 1970 in file time
constexpr uint32_t kTicksPerMillisecond = 10000;
// The tick count moves in steps of about 16 ms and the system time may lag
// by as much; from 50 ms before the predicted second the clock is read.
constexpr uint32_t kMarginMs = 50;

// The last reading, in one word so that threads share it without a lock:
// the whole second (high half) and the tick count, in milliseconds, before
// which the second cannot have changed (low half, compared modulo 2^32).
std::atomic<uint64_t> gReading{0};

}  // namespace

int64_t osCalendarSeconds() {
  const uint32_t now = GetTickCount();
  const uint64_t last = gReading.load(std::memory_order_relaxed);
  if (last != 0 && static_cast<int32_t>(static_cast<uint32_t>(last) - now) > 0)
    return static_cast<int64_t>(last >> 32);

  FILETIME file;
  GetSystemTimeAsFileTime(&file);
  const uint64_t fileTime =
      (static_cast<uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
  // A clock set before 1970 reads 0.
  const uint64_t time = fileTime > kUnixEpoch ? fileTime - kUnixEpoch : 0;
  const uint64_t seconds = time / kTicksPerSecond;
  // Past 2106 the second no longer fits beside the tick count: no shortcut.
  if (seconds > UINT32_MAX) return static_cast<int64_t>(seconds);
  const uint32_t leftMs =
      static_cast<uint32_t>((kTicksPerSecond - time % kTicksPerSecond) / kTicksPerMillisecond);
  const uint32_t until = leftMs > kMarginMs ? now + (leftMs - kMarginMs) : now;
  gReading.store((seconds << 32) | until, std::memory_order_relaxed);
  return static_cast<int64_t>(seconds);
}
