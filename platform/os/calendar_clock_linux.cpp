#include <ctime>

#include "platform/os/calendar_clock.h"

// time() is a read of the kernel's shared clock page here: a few nanoseconds.
int64_t osCalendarSeconds() { return static_cast<int64_t>(std::time(nullptr)); }
