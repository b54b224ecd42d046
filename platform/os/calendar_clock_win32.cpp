#include <windows.h>

#include <cstdint>

#include "platform/os/calendar_clock.h"
#include "platform/os/calendar_clock_cache.h"

// The C runtime's time() looks at the time zone on every call (about 5 us
// under Wine), and even the system time as a file time costs some 100 ns
// there; the 64-bit tick count is a read of the kernel's shared page. So the
// second is kept between reads of the system time (calendar_clock_cache.h).
namespace {

CalendarClockCache gCache;

uint64_t systemFileTime() {
  FILETIME file;
  GetSystemTimeAsFileTime(&file);
  return (static_cast<uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
}

}  // namespace

int64_t osCalendarSeconds() { return calendarSecondsAt(gCache, GetTickCount64(), systemFileTime); }
