// The library's own module: its handle (kept process-wide, as the GUI kit
// registers its window class and finds its resources through it) and the path
// of its file (the plug-in's folder is taken from it).
#pragma once

#include <string>

// HMODULE on Windows; the base address of the loaded library elsewhere.
void* moduleHandle();
void moduleSetHandle(void* handle);

// Full path of the library file; empty when it cannot be found.
std::string moduleFileName();
