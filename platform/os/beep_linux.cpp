#include <unistd.h>

#include "platform/os/beep.h"

// No tone generator to rely on here: ring the terminal's bell when the host
// runs in one. It returns at once, so the caller's thread is never held.
void osBeep(int, int) {
  if (isatty(STDERR_FILENO)) {
    const char bell = '\a';
    const ssize_t written = write(STDERR_FILENO, &bell, 1);
    (void)written;
  }
}
