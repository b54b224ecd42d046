// An opened plug-in whose editor view draws into the kit's recording draw
// context, with the mouse driven through the view as the window drives it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "binding/quill_plugin.h"
#include "binding/quill_view.h"
#include "effect/kelvo_effect.h"
#include "platform/gui/recording/recording_context.h"
#include "platform/vst/aeffectx.h"
#include "runtime/kelvo_handlers.h"
#include "runtime/kelvo_log.h"
#include "tests/binding/fake_host.h"
#include "tests/editor_effect/drawn_calls.h"

// Button words of the runtime's mouse state.
constexpr double kLeft = 1.0;
constexpr double kRight = 2.0;
constexpr double kShiftLeft = 9.0;

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::get().reset();
    logPath = ::testing::TempDir() + "lumo_editor_log.txt";
    std::remove(logPath.c_str());
    beeps() = 0;
    setLogTarget(logPath.c_str(), [](int, int) { ++beeps(); });

    fx = new TKelvoEffect();
    effect = kelvoInstantiate(fx, FakeHost::callback);
    ASSERT_NE(effect, nullptr);
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0);
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 44100);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0);
    view = std::make_unique<CQuillView>(VSTGUI::CRect(0, 0, 701, 501), fx->plugin);
    context.setCharacterWidth(7);
  }

  void TearDown() override {
    fx->plugin->drawContext = nullptr;
    view.reset();
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
    setLogTarget(nullptr, nullptr);
    std::remove(logPath.c_str());
  }

  static int& beeps() {
    static int count = 0;
    return count;
  }

  std::vector<std::string> logLines() const {
    std::vector<std::string> out;
    std::ifstream in(logPath);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  // One repaint of the view; keeps only its calls.
  void frame() {
    context.clearCalls();
    view->draw(&context);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  // The kit's button bits for a script button word; -1 when no combination of
  // kit bits gives that word.
  static int32_t kitBits(double word) {
    static const int32_t kScriptBit[] = {1, 2, 4, 8, 16, 64};
    static const int32_t kKitBit[] = {2, 8, 32, 16, 64, 4};
    if (!(word >= 0 && word <= 127) || word != std::floor(word)) return -1;
    int32_t rest = static_cast<int32_t>(word), bits = 0;
    for (int i = 0; i < 6; ++i) {
      if (rest & kScriptBit[i]) bits |= kKitBit[i], rest &= ~kScriptBit[i];
    }
    return rest == 0 ? bits : -1;
  }

  // Mouse events through the view; button words the kit cannot produce are
  // stored as the handlers would store them.
  void press(double x, double y, double buttons = kLeft) {
    VSTGUI::CPoint where(x, y);
    const int32_t bits = kitBits(buttons);
    view->onMouseDown(where, VSTGUI::CButtonState(bits < 0 ? 0 : bits));
    if (bits < 0) fx->mouseButtons = buttons;
  }
  void move(double x, double y) {
    VSTGUI::CPoint where(x, y);
    view->onMouseMoved(where, VSTGUI::CButtonState(0));
  }
  void release(double x, double y) {
    VSTGUI::CPoint where(x, y);
    view->onMouseUp(where, VSTGUI::CButtonState(0));
  }
  // A press, one frame, a release and one more frame.
  void click(double x, double y, double buttons = kLeft) {
    press(x, y, buttons);
    frame();
    release(x, y);
    frame();
  }

  double& slider(int n) { return fx->sliderValues[n]; }

  // Primitives called directly draw as if inside a repaint.
  void insideRepaint() { fx->plugin->drawContext = &context; }

  // What was drawn since the last frame began.
  std::vector<Call> calls() {
    return drawnCalls(context.getCalls(), [this](const void* bitmap) { return imageOf(bitmap); });
  }
  std::vector<Call> of(Op op) {
    std::vector<Call> out;
    for (const Call& c : calls()) {
      if (c.op == op) out.push_back(c);
    }
    return out;
  }
  std::vector<Call> rects() { return of(Op::kRect); }
  std::vector<Call> lines() { return of(Op::kLine); }
  std::vector<Call> texts() { return of(Op::kText); }
  std::vector<Call> blits() { return of(Op::kBlit); }

  // Calls whose box starts at (left, top).
  static std::vector<Call> at(const std::vector<Call>& list, double left, double top) {
    std::vector<Call> out;
    for (const Call& c : list) {
      if (c.left == left && c.top == top) out.push_back(c);
    }
    return out;
  }
  std::vector<Call> textsOf(const std::string& text) {
    std::vector<Call> out;
    for (const Call& c : texts()) {
      if (c.text == text) out.push_back(c);
    }
    return out;
  }

  // The image number of a kit bitmap: every image that loaded is drawn once
  // into a context of its own to learn its bitmap (loaded images are never
  // loaded again, so this changes nothing).
  int32_t imageOf(const void* bitmap) {
    if (knownImages.count(bitmap) == 0) {
      VSTGUI::RecordingDrawContext probe;
      VSTGUI::CDrawContext* current = fx->plugin->drawContext;
      fx->plugin->drawContext = &probe;
      for (const auto& entry : fx->images) {
        if (entry.second.bitmap == nullptr || !(entry.second.width > 0)) continue;
        probe.clearCalls();
        fx->gfxBlit(entry.first, 1, 0, 0, 0);
        if (!probe.getCalls().empty()) knownImages[probe.getCalls().back().object] = entry.first;
      }
      fx->plugin->drawContext = current;
    }
    const auto found = knownImages.find(bitmap);
    return found == knownImages.end() ? -1 : found->second;
  }

  TKelvoEffect* fx = nullptr;  // owned by the plug-in
  AEffect* effect = nullptr;
  std::unique_ptr<CQuillView> view;
  VSTGUI::RecordingDrawContext context;
  std::map<const void*, int32_t> knownImages;
  std::string logPath;
};
