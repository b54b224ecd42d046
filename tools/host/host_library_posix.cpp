#include <dlfcn.h>

#include "tools/host/host_library.h"

HostLibrary::~HostLibrary() {
  if (handle) dlclose(handle);
}

bool HostLibrary::open(const std::string& path, std::string& error) {
  // A bare file name would make the loader search the system's library path.
  const std::string name = path.find('/') == std::string::npos ? "./" + path : path;
  // Kept mapped after dlclose, as most hosts keep plug-ins: what a library
  // holds until unload (its process-wide tables) stays reachable for leak checks.
  handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    const char* why = dlerror();
    error = "cannot load " + path + ": " + (why ? why : "unknown error");
    return false;
  }
  for (const char* symbol : {"VSTPluginMain", "main"}) {
    void* address = dlsym(handle, symbol);
    if (address) {
      entryPoint = reinterpret_cast<PluginEntry>(address);
      return true;
    }
  }
  error = path + " exports neither VSTPluginMain nor main";
  return false;
}
