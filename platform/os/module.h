// The library's own module handle, kept process-wide: the GUI kit registers
// its window class and finds its resources through it, and the runtime asks
// for its file name (osModuleFileName) to find the plug-in's folder.
#pragma once

// HMODULE on Windows; the base address of the loaded library elsewhere.
void* moduleHandle();
void moduleSetHandle(void* handle);
