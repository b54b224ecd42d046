// The two clocks the script reads: calendar time in whole seconds (lamp hold)
// and time of day in seconds with microseconds (display refresh throttle).
// Both are plain reads of the system clock: no lock, no allocation.
#pragma once

typedef double (*ScriptClock)();

double calendarSeconds();
double timeOfDaySeconds();

// Tests drive the lamps and the refresh throttle with clocks of their own;
// null restores the system's.
void setScriptClocks(ScriptClock calendar, ScriptClock timeOfDay);
