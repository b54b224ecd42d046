// lumo-host: a command-line VST 2.4 host that drives a plug-in library through
// the ABI only, as a host application would.
#include <cstdio>
#include <cstring>

#include "tools/host/host_commands.h"

namespace {
struct HostCommand {
  const char* name;
  int (*run)(int argc, char** argv);
  const char* usage;
};

// The same rows serve the lookup in main() and the help text, so a command added here appears in
// both. Continuation lines carry their own indentation, because usage() indents just the start of
// each entry.
const HostCommand kCommands[] = {
    {"info", runInfo,
     "info PLUGIN [--chunk-in FILE]    everything a host reads, as JSON (after the chunk given)"},
    {"process", runProcess,
     "process PLUGIN IN OUT [--param INDEX=VALUE]... [--block N] [--double]\n"
     "        [--chunk-in FILE] [--chunk-out FILE] [--rate R]\n"
     "                                  renders IN through the plug-in into OUT (float WAV)"},
    {"editor", runEditor,
     "editor PLUGIN --png OUT [--frames N] [--click X,Y[,BUTTONS]]...\n"
     "        [--key CHAR[,VIRT[,MODIFIERS]]]... [--param INDEX=VALUE]...\n"
     "                                  opens the editor in a window, idles it N frames, clicks\n"
     "                                  (BUTTONS: left 1, right 2, middle 64, control 4, shift 8,\n"
     "                                  alt 16), sends keys, saves the window as PNG, prints the\n"
     "                                  parameters and the answers to the keys"},
};

// Prints to stderr, which keeps the help out of redirected standard output. main() returns the 2
// as the exit code for both a missing and an unknown command.
int usage() {
  std::fprintf(stderr, "usage: lumo-host COMMAND ARGS...\ncommands:\n");
  for (const HostCommand& command : kCommands) std::fprintf(stderr, "  %s\n", command.usage);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  // Names must match exactly, case included. For "info synth.dll" argc is 3, so runInfo gets a
  // count of 1 and finds the plug-in path in its argv[0].
  for (const HostCommand& command : kCommands)
    if (std::strcmp(argv[1], command.name) == 0) return command.run(argc - 2, argv + 2);
  std::fprintf(stderr, "unknown command: %s\n", argv[1]);
  return usage();
}
