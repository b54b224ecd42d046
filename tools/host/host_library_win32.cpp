/*
 * Loads a DLL and finds the first of two entry point names that it exports, keeping the DLL loaded
 * until the object is destroyed.
 */
#include <windows.h>

#include "tools/host/host_library.h"

HostLibrary::~HostLibrary() {
  if (handle) FreeLibrary(static_cast<HMODULE>(handle));
}

bool HostLibrary::open(const std::string& path, std::string& error) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (!module) {
    error = "cannot load " + path + ": error " + std::to_string(GetLastError());
    return false;
  }
  // Stored before the lookup, so the destructor also frees a library that exports neither name.
  handle = module;
  for (const char* symbol : {"VSTPluginMain", "main"}) {
    FARPROC address = GetProcAddress(module, symbol);
    if (address) {
      entryPoint = reinterpret_cast<PluginEntry>(reinterpret_cast<void*>(address));
      return true;
    }
  }
  error = path + " exports neither VSTPluginMain nor main";
  return false;
}
