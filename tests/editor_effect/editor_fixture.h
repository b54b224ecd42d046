// An opened effect instance whose editor is drawn frame by frame against the
// recording binding, with the mouse driven as the runtime's handlers drive it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "effect/kelvo_effect.h"
#include "runtime/kelvo_log.h"
#include "tests/editor_effect/recording_quill.h"

// Button words of the runtime's mouse state.
constexpr double kLeft = 1.0;
constexpr double kRight = 2.0;
constexpr double kShiftLeft = 9.0;

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recorder() = Recorder();
    recorder().installEditorImages();
    logPath = ::testing::TempDir() + "lumo_editor_log.txt";
    std::remove(logPath.c_str());
    beeps() = 0;
    setLogTarget(logPath.c_str(), [](int, int) { ++beeps(); });
    fx = std::make_unique<TKelvoEffect>();
    fx->doOpen();
    fx->doResume();
  }

  void TearDown() override {
    fx.reset();
    EXPECT_EQ(recorder().liveBitmaps, 0);
    setLogTarget(nullptr, nullptr);
    std::remove(logPath.c_str());
  }

  static int& beeps() {
    static int count = 0;
    return count;
  }

  // The lines the log file holds.
  std::vector<std::string> logLines() const {
    std::vector<std::string> out;
    std::ifstream in(logPath);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  // One run of the drawing section inside a repaint; keeps only its calls.
  void frame() {
    recorder().clearCalls();
    recorder().drawing = true;
    fx->doGfx();
    recorder().drawing = false;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  // As the runtime's mouse handlers store the state.
  void press(double x, double y, double buttons = kLeft) {
    fx->mouseX = x;
    fx->mouseY = y;
    fx->mouseButtons = buttons;
  }
  void move(double x, double y) {
    fx->mouseX = x;
    fx->mouseY = y;
  }
  void release(double x, double y) {
    fx->mouseX = x;
    fx->mouseY = y;
    fx->mouseButtons = 0.0;
  }

  // A press, one frame, a release and one more frame.
  void click(double x, double y, double buttons = kLeft) {
    press(x, y, buttons);
    frame();
    release(x, y);
    frame();
  }

  double& slider(int n) { return fx->sliderValues[n]; }

  std::vector<Call> rects() const { return recorder().of(Op::kRect); }
  std::vector<Call> lines() const { return recorder().of(Op::kLine); }
  std::vector<Call> texts() const { return recorder().of(Op::kText); }
  std::vector<Call> blits() const { return recorder().of(Op::kBlit); }

  // Calls whose box starts at (left, top).
  static std::vector<Call> at(const std::vector<Call>& calls, double left, double top) {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.left == left && c.top == top) out.push_back(c);
    }
    return out;
  }

  // Texts drawn with this content.
  std::vector<Call> textsOf(const std::string& text) const {
    std::vector<Call> out;
    for (const Call& c : texts()) {
      if (c.text == text) out.push_back(c);
    }
    return out;
  }

  std::unique_ptr<TKelvoEffect> fx;
  std::string logPath;
};
