// A plug-in made by the factory around a table of the test's own, with a
// recording draw context that a test makes current as a repaint would.
#pragma once

#include <cstring>

#include "binding/quill_plugin.h"
#include "platform/gui/recording/recording_context.h"
#include "tests/binding/fake_host.h"

struct RecordingPlugin {
  explicit RecordingPlugin(const QuillCallbacks* table = nullptr) {
    FakeHost::get().reset();
    QuillCallbacks none;
    std::memset(&none, 0, sizeof(none));
    plugin = quillCreate(nullptr, table ? table : &none, FakeHost::callback, 1, 0);
    context = new VSTGUI::RecordingDrawContext;
  }
  ~RecordingPlugin() {
    delete plugin;
    context->forget();
  }
  RecordingPlugin(const RecordingPlugin&) = delete;
  RecordingPlugin& operator=(const RecordingPlugin&) = delete;

  void beginDraw() { plugin->drawContext = context; }
  void endDraw() { plugin->drawContext = nullptr; }
  std::vector<std::string> calls() const { return context->getCallStrings(); }

  CQuill* plugin;
  VSTGUI::RecordingDrawContext* context;
};
