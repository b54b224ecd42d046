#include <windows.h>

#include "platform/os/os_files.h"

size_t osModuleFileName(void* module, char* buffer, size_t size) {
  if (!buffer || size == 0) return 0;
  const DWORD limit = size > 0xFFFFu ? 0xFFFFu : static_cast<DWORD>(size);
  DWORD n = GetModuleFileNameA(static_cast<HMODULE>(module), buffer, limit);
  // A name that does not fit fills the buffer, terminated or not depending on
  // the Windows version; keep what fits and terminate it ourselves.
  if (n >= limit) n = limit - 1;
  buffer[n] = '\0';
  return n;
}
