// A callback table whose every slot writes one line to a log, with its
// arguments, and answers a fixed value: it shows what the plug-in forwards.
#pragma once

#include <string>
#include <vector>

#include "binding/quill.h"

struct RecordingLog {
  std::vector<std::string> lines;
  void* chunkData = nullptr;  // what getChunk hands out
  static RecordingLog& get();
};

QuillCallbacks recordingTable();
