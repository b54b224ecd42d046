// Loading a plug-in library and finding its VST 2.4 entry point.
#pragma once

#include <string>

#include "platform/vst/aeffect.h"

typedef AEffect*(VSTCALLBACK* PluginEntry)(audioMasterCallback host);

class HostLibrary {
 public:
  HostLibrary() = default;
  ~HostLibrary();
  HostLibrary(const HostLibrary&) = delete;
  HostLibrary& operator=(const HostLibrary&) = delete;

  // Loads the library and looks up VSTPluginMain, then main; false with a
  // message when either step fails.
  bool open(const std::string& path, std::string& error);
  PluginEntry entry() const { return entryPoint; }

 private:
  void* handle = nullptr;
  PluginEntry entryPoint = nullptr;
};
