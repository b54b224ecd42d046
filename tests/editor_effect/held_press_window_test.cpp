// A mouse button held while the host closes the editor: the window goes and
// the release with it, yet the press must not outlive the window. The whole
// effect in a real window of the platform (X11 under Xvfb, Win32 under Wine),
// driven only through the ABI and the window system's mouse events.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "binding/quill_plugin.h"
#include "effect/kelvo_effect.h"
#include "runtime/kelvo_clock.h"
#include "runtime/kelvo_handlers.h"
#include "tests/binding/fake_host.h"
#include "tests/editor_binding/suite_window.h"

namespace {

int32_t gClock = 0;
int32_t drivenClock() { return gClock; }

struct HeldPressTest : SuiteWindowTest {
  void SetUp() override {
    SuiteWindowTest::SetUp();
    if (ended()) return;
    FakeHost::get().reset();
    kelvoSetClockSource(drivenClock);
    fx = new TKelvoEffect();
    effect = kelvoInstantiate(fx, FakeHost::callback);
    ASSERT_NE(effect, nullptr);
    dispatch(effOpen);
    dispatch(effSetSampleRate, 0, nullptr, 44100.0f);
    dispatch(effMainsChanged, 1);
  }
  void TearDown() override {
    if (effect) dispatch(effClose);
    kelvoSetClockSource(nullptr);
  }

  intptr_t dispatch(int32_t opcode, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, 0, value, ptr, opt);
  }
  bool open() { return dispatch(effEditOpen, 0, window->handle()) == 1; }
  // Host idles far enough apart that each one repaints the whole editor; the
  // window system's events are handled first, as a host's loop does.
  void idles(int n) {
    for (int i = 0; i < n; ++i) {
      gClock += 100;
      window->pump();
      dispatch(effEditIdle);
    }
  }

  // Left button events at a point of the editor, read at the next idle.
  void press(int x, int y) { ASSERT_TRUE(window->sendMouse(MouseAction::kPress, x, y, kMouseLeft)); }
  void release(int x, int y) {
    ASSERT_TRUE(window->sendMouse(MouseAction::kRelease, x, y, kMouseLeft));
  }
  // A move with the left button down.
  void drag(int x, int y) { ASSERT_TRUE(window->sendMouse(MouseAction::kMove, x, y, kMouseLeft)); }

  TKelvoEffect* fx = nullptr;  // owned by the plug-in
  AEffect* effect = nullptr;
};

// Maximum boost is parameter 3 (slider 4, 0 to 60 dB); Classical writes 18.
constexpr int32_t kBoost = 3;

TEST_F(HeldPressTest, APressHeldAcrossACloseStopsActing) {
  ASSERT_TRUE(open());
  idles(1);
  press(50, 10);  // on Classical, held
  idles(2);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, kBoost), 18.0f / 60.0f) << "the press acts";
  dispatch(effEditClose);  // the release, wherever it happens, never reaches us
  effect->setParameter(effect, kBoost, 0.5f);
  ASSERT_TRUE(open());
  idles(3);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, kBoost), 0.5f) << "the host's value stays";
  EXPECT_EQ(fx->mouseButtons, 0.0);
  EXPECT_EQ(fx->mouseX, 50.0);  // the pointer is where it was last seen
  EXPECT_EQ(fx->mouseY, 10.0);

  // A press held as the host opens again without closing ends the same way.
  press(50, 10);
  idles(1);
  ASSERT_TRUE(open());
  effect->setParameter(effect, kBoost, 0.75f);
  idles(3);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, kBoost), 0.75f);
}

// The close ends the press at the last point the window reported, and adds
// nothing when no press is held: the release already came, or no editor is open.
TEST_F(HeldPressTest, TheCloseReleasesOnlyAHeldPressWhereThePointerWasLast) {
  ASSERT_TRUE(open());
  press(50, 10);
  drag(300, 400);
  idles(1);
  EXPECT_EQ(fx->mouseButtons, 1.0);
  dispatch(effEditClose);
  EXPECT_EQ(fx->mouseButtons, 0.0);
  EXPECT_EQ(fx->mouseX, 300.0);
  EXPECT_EQ(fx->mouseY, 400.0);

  ASSERT_TRUE(open());
  press(60, 12);
  release(70, 14);
  idles(1);
  fx->mouseX = fx->mouseY = -5.0;  // a later close must not write the pointer again
  dispatch(effEditClose);
  dispatch(effEditClose);
  EXPECT_EQ(fx->mouseX, -5.0);
  EXPECT_EQ(fx->mouseButtons, 0.0);
}

// The host may end the plug-in with a press held in its open editor.
TEST_F(HeldPressTest, DestroyedWithAPressHeld) {
  ASSERT_TRUE(open());
  press(50, 10);
  idles(1);
  dispatch(effClose);
  effect = nullptr;
  EXPECT_EQ(window->childWindows(), 0);
}

}  // namespace
