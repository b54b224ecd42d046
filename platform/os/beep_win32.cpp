#include <windows.h>

#include "platform/os/beep.h"

// Sounds the tone and returns when it has ended.
void osBeep(int frequency, int durationMs) {
  Beep(static_cast<DWORD>(frequency), static_cast<DWORD>(durationMs));
}
