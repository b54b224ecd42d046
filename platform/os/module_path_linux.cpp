#include <dlfcn.h>

#include <cstring>

#include "platform/os/os_files.h"

// The loader knows which file every mapped address came from; the module
// handle here is the library's base address.
size_t osModuleFileName(void* module, char* buffer, size_t size) {
  if (!buffer || size == 0) return 0;
  buffer[0] = '\0';
  Dl_info info;
  if (!module || dladdr(module, &info) == 0 || !info.dli_fname) return 0;
  const size_t n = strnlen(info.dli_fname, size - 1);
  std::memcpy(buffer, info.dli_fname, n);
  buffer[n] = '\0';
  return n;
}
