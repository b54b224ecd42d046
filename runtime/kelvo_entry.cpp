// The library's exported entry points. Hosts look them up by these plain
// names: VSTPluginMain, and main and MAIN for older hosts. This file belongs to
// the shared library only; test programs have a main of their own.
#include "runtime/kelvo.h"
#include "runtime/kelvo_handlers.h"

#if defined(_WIN32)
#define KELVO_EXPORT  // the export table comes from output.def
#else
#define KELVO_EXPORT __attribute__((visibility("default")))
#endif

extern "C" KELVO_EXPORT AEffect* VSTPluginMain(audioMasterCallback host) {
  return kelvoInstantiate(kelvoCreateEffect(), host);
}

extern "C" KELVO_EXPORT AEffect* MAIN(audioMasterCallback host) {
  return kelvoInstantiate(kelvoCreateEffect(), host);
}

#if !defined(_WIN32)
// `main` is the same function as VSTPluginMain; C++ reserves the name, so the
// symbol is given as an alias. On Windows the .def file makes the alias.
extern "C" KELVO_EXPORT AEffect* kelvoMainAlias(audioMasterCallback host) __asm__("main")
    __attribute__((alias("VSTPluginMain")));
#endif
