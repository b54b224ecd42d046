#include <dlfcn.h>

#include "platform/os/module.h"

namespace {
void* gModule = nullptr;

// Any function of this library tells the loader which file it came from.
bool whereAmI(Dl_info& info) {
  return dladdr(reinterpret_cast<void*>(&moduleSetHandle), &info) != 0;
}
}  // namespace

void* moduleHandle() {
  if (gModule) return gModule;
  Dl_info info;
  return whereAmI(info) ? info.dli_fbase : nullptr;
}

void moduleSetHandle(void* handle) { gModule = handle; }
