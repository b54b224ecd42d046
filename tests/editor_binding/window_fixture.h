// The binding's editor in a real top-level window of the platform (X11 under
// Xvfb, Win32 under Wine), made by the test host's window code: a plug-in on
// the recording table, its editor 701 x 501, opened into that window through
// the dispatcher as a host does. The host window serves the whole suite;
// each test's plug-in takes its own window out of it again.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "binding/quill_editor.h"
#include "binding/quill_plugin.h"
#include "tests/binding/fake_host.h"
#include "tests/binding/recording_table.h"
#include "tests/editor_binding/suite_window.h"

inline std::vector<std::string>& log() { return RecordingLog::get().lines; }

struct WindowEditorTest : SuiteWindowTest {
  void SetUp() override {
    SuiteWindowTest::SetUp();
    if (ended()) return;
    FakeHost::get().reset();
    table = recordingTable();
    plugin = quillCreate(nullptr, &table, FakeHost::callback, 1, 0);
    quillEnsureEditor(plugin, 701, 501);
    editor = quillEditorOf(plugin);
    effect = quillGetEffect(plugin);
    log().clear();
  }
  void TearDown() override { delete plugin; }

  intptr_t dispatch(int32_t opcode, void* ptr = nullptr) {
    return effect->dispatcher(effect, opcode, 0, 0, ptr, 0.0f);
  }
  intptr_t key(int32_t opcode, int32_t character, intptr_t virt, float modifier) {
    return effect->dispatcher(effect, opcode, character, virt, nullptr, modifier);
  }
  bool open() { return dispatch(effEditOpen, window->handle()) == 1; }
  int32_t children() const { return window->childWindows(); }

  QuillCallbacks table;
  CQuill* plugin = nullptr;
  CQuillEditor* editor = nullptr;
  AEffect* effect = nullptr;
};
