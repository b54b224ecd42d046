#include <windows.h>

#include "platform/os/module.h"

namespace {
// Plain pointer, constant-initialised: no construction at load time.
HMODULE gModule = nullptr;
}  // namespace

void* moduleHandle() { return gModule; }
void moduleSetHandle(void* handle) { gModule = static_cast<HMODULE>(handle); }

// The library's entry routine: it only records the module handle.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID) {
  gModule = instance;
  return TRUE;
}
