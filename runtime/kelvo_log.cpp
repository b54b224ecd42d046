#include "runtime/kelvo_log.h"

#include <cstdio>

#include "platform/os/beep.h"
#include "platform/os/os_files.h"

namespace {
// "\\trell.log.txt": the root of the current drive on Windows; the root of
// the file system elsewhere.
std::string rootLogPath() { return std::string(1, kOsPathDelimiter) + "trell.log.txt"; }

// Plain pointers, constant-initialised: no construction at load time.
const char* gLogPath = nullptr;
void (*gBeep)(int, int) = nullptr;
}  // namespace

void setLogTarget(const char* path, void (*beep)(int, int)) {
  gLogPath = path;
  gBeep = beep;
}

void writeLog(const std::string& text) {
  FILE* log = std::fopen(gLogPath ? gLogPath : rootLogPath().c_str(), "a");
  if (!log) return;
  std::fprintf(log, "%s\n", text.c_str());
  std::fclose(log);
  (gBeep ? gBeep : osBeep)(2000, 200);
}
