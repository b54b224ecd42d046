// The calendar clock: whole seconds since 1970 (UTC). The lamps read it on
// every loud sample, so each platform reads it where that is cheap; any
// thread may call it, and it takes no lock and allocates nothing.
#pragma once

#include <cstdint>

int64_t osCalendarSeconds();
