// The runtime's millisecond clock: time elapsed, counted by a steady clock
// from the first reading in the process (the redraw timing needs wall time,
// not processor time).
#pragma once

#include <cstdint>

int32_t kelvoClock();

// Tests drive the redraw timing with a clock of their own; null restores the
// steady one.
typedef int32_t (*KelvoClockSource)();
void kelvoSetClockSource(KelvoClockSource source);
