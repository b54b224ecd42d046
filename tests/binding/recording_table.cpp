/*
 * Fills a callback table with captureless lambdas that each format one text line and append it to
 * a single process-wide log. A test hands the table to the plug-in, makes calls through it and
 * compares the log's lines with the text it expects. Nothing here empties the log, so tests that
 * share the process clear it themselves between steps.
 */
#include "recording_table.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "binding/quill_plugin.h"

RecordingLog& RecordingLog::get() {
  // Built on the first call and the same object from then on, which is how lambdas without
  // captures can reach it.
  static RecordingLog log;
  return log;
}

namespace {
void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void say(const char* format, ...) {
  // vsnprintf cuts a line at 255 characters plus the terminator, so a very long program name is
  // logged short.
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  RecordingLog::get().lines.push_back(line);
}
}  // namespace

QuillCallbacks recordingTable() {
  QuillCallbacks t;
  t.onCreate = [](CQuill*) { say("onCreate"); };
  t.onDestroy = [](CQuill*) { say("onDestroy"); };
  t.onOpen = [](CQuill*) { say("onOpen"); };
  t.onSuspend = [](CQuill*) { say("onSuspend"); };
  t.onResume = [](CQuill*) { say("onResume"); };
  t.onIdle = [](CQuill*) { say("onIdle"); };
  t.onClose = [](CQuill*) { say("onClose"); };
  t.onDraw = [](CQuill*, double w, double h) { say("onDraw %g %g", w, h); };
  t.onMouseDown = [](CQuill*, double x, double y, int32_t b) { say("onMouseDown %g %g %d", x, y, b); };
  t.onMouseUp = [](CQuill*, double x, double y, int32_t b) { say("onMouseUp %g %g %d", x, y, b); };
  t.onMouseMoved = [](CQuill*, double x, double y, int32_t b) { say("onMouseMoved %g %g %d", x, y, b); };
  t.onKeyDown = [](CQuill*, int32_t c, int32_t m, int32_t v) { say("onKeyDown %d %d %d", c, m, v); };
  t.onKeyUp = [](CQuill*, int32_t c, int32_t m, int32_t v) { say("onKeyUp %d %d %d", c, m, v); };
  t.getVendorVersion = [](CQuill*) -> int32_t {
    say("getVendorVersion");
    return 7;
  };
  t.getVendorString = [](CQuill*, char* text) {
    say("getVendorString");
    // The caller's buffer must have room for the terminator too: 7 bytes here, 8 for "product".
    std::strcpy(text, "vendor");
    return true;
  };
  t.getProductString = [](CQuill*, char* text) {
    say("getProductString");
    std::strcpy(text, "product");
    return true;
  };
  t.getEffectName = [](CQuill*, char* text) {
    say("getEffectName");
    std::strcpy(text, "effect");
    return true;
  };
  t.getProgramName = [](CQuill*, char* text) {
    say("getProgramName");
    std::strcpy(text, "program");
  };
  t.setProgramName = [](CQuill*, const char* text) { say("setProgramName %s", text); };
  t.getProgramNameIndexed = [](CQuill*, int32_t category, int32_t index, char*) {
    say("getProgramNameIndexed %d %d", category, index);
    return true;
  };
  t.getParameter = [](CQuill*, int32_t index) {
    say("getParameter %d", index);
    return 0.1;
  };
  t.setParameter = [](CQuill*, int32_t index, double value) {
    // Seventeen significant digits tell any two doubles apart: 0.1 is logged as
    // 0.10000000000000001, where %g would hide a small change.
    say("setParameter %d %.17g", index, value);
  };
  t.getParameterName = [](CQuill*, int32_t index, char*) { say("getParameterName %d", index); };
  t.getParameterLabel = [](CQuill*, int32_t index, char*) { say("getParameterLabel %d", index); };
  t.getParameterDisplay = [](CQuill*, int32_t index, char*) { say("getParameterDisplay %d", index); };
  t.processReplacing = [](CQuill*, float**, float**, int32_t frames) {
    say("processReplacing %d", frames);
  };
  t.processDoubleReplacing = [](CQuill*, double**, double**, int32_t frames) {
    say("processDoubleReplacing %d", frames);
  };
  t.getChunk = [](CQuill*, void** data, bool isPreset) -> int32_t {
    say("getChunk %d", isPreset ? 1 : 0);
    *data = RecordingLog::get().chunkData;
    // Reports 12 bytes whatever chunkData points to, and it starts out null.
    return 12;
  };
  t.setChunk = [](CQuill*, void*, int32_t size, bool isPreset) -> int32_t {
    say("setChunk %d %d", size, isPreset ? 1 : 0);
    // One more than the size received, so 12 gives 13 and a test can tell this answer from an
    // echoed argument.
    return size + 1;
  };
  return t;
}
