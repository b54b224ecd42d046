// The platform's beep service.
#pragma once

// A tone of the frequency in Hz for the duration in milliseconds, where the
// platform can sound one.
void osBeep(int frequency, int durationMs);
