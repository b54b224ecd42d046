// A fixture whose tests share one top-level window of the test host for the
// whole suite: Wine takes about two seconds to show a new one, so each test's
// editor opens into and closes out of the same window. Without a window the
// tests skip, or fail under CI.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/editor_binding/display_or_fail.h"
#include "tools/host/editor_window.h"

struct SuiteWindowTest : ::testing::Test {
  static void SetUpTestSuite() {
    shared() = new EditorWindow;
    if (!shared()->open(701, 501, error())) TearDownTestSuite();
  }
  static void TearDownTestSuite() {
    delete shared();
    shared() = nullptr;
  }
  // A derived SetUp calls this first and returns when the test has ended.
  void SetUp() override {
    if (!window) LUMO_NO_DISPLAY("no window: " + error());
  }
  bool ended() const { return IsSkipped() || HasFatalFailure(); }

  EditorWindow* window = shared();

 private:
  static EditorWindow*& shared() {
    static EditorWindow* suiteWindow = nullptr;
    return suiteWindow;
  }
  static std::string& error() {
    static std::string reason;
    return reason;
  }
};
