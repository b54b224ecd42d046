// A mouse button held while the host closes the editor: the window goes and
// the release with it, yet the press must not outlive the window. The whole
// effect in a real X11 window (Xvfb), driven only through the ABI and the X
// server's events.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "binding/quill_plugin.h"
#include "effect/kelvo_effect.h"
#include "runtime/kelvo_clock.h"
#include "runtime/kelvo_handlers.h"
#include "tests/binding/fake_host.h"

namespace {

int32_t gClock = 0;
int32_t drivenClock() { return gClock; }

struct HeldPressTest : ::testing::Test {
  void SetUp() override {
    display = XOpenDisplay(nullptr);
    if (!display) GTEST_SKIP() << "no X server (run under xvfb-run)";
    parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 701, 501, 0, 0, 0);
    XMapWindow(display, parent);
    XSync(display, False);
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
    if (!display) return;
    if (effect) dispatch(effClose);
    kelvoSetClockSource(nullptr);
    XDestroyWindow(display, parent);
    XCloseDisplay(display);
  }

  intptr_t dispatch(int32_t opcode, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, 0, value, ptr, opt);
  }
  bool open() {
    return dispatch(effEditOpen, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent))) == 1;
  }
  // Host idles far enough apart that each one repaints the whole editor.
  void idles(int n) {
    for (int i = 0; i < n; ++i) {
      gClock += 100;
      dispatch(effEditIdle);
    }
  }

  Window editorWindow() {
    Window root = 0, up = 0, *list = nullptr;
    unsigned int count = 0;
    XSync(display, False);
    Window found = 0;
    if (XQueryTree(display, parent, &root, &up, &list, &count) && count == 1) found = list[0];
    if (list) XFree(list);
    return found;
  }
  // An event from the server to the editor's window, read at the next idle.
  void send(XEvent event, long mask) {
    const Window window = editorWindow();
    ASSERT_NE(window, 0u);
    event.xany.display = display;
    event.xany.window = window;
    XSendEvent(display, window, False, mask, &event);
    XSync(display, False);
  }
  void button(int type, int x, int y) {
    XEvent event = {};
    XButtonEvent& e = event.xbutton;
    e.type = type;
    e.root = DefaultRootWindow(display);
    e.x = x;
    e.y = y;
    e.state = type == ButtonRelease ? Button1Mask : 0;
    e.button = Button1;
    e.same_screen = True;
    send(event, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask);
  }
  // A move with the left button down.
  void motion(int x, int y) {
    XEvent event = {};
    XMotionEvent& e = event.xmotion;
    e.type = MotionNotify;
    e.root = DefaultRootWindow(display);
    e.x = x;
    e.y = y;
    e.state = Button1Mask;
    e.same_screen = True;
    send(event, PointerMotionMask);
  }

  Display* display = nullptr;
  Window parent = 0;
  TKelvoEffect* fx = nullptr;  // owned by the plug-in
  AEffect* effect = nullptr;
};

// Maximum boost is parameter 3 (slider 4, 0 to 60 dB); Classical writes 18.
constexpr int32_t kBoost = 3;

TEST_F(HeldPressTest, APressHeldAcrossACloseStopsActing) {
  ASSERT_TRUE(open());
  idles(1);
  button(ButtonPress, 50, 10);  // on Classical, held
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
  button(ButtonPress, 50, 10);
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
  button(ButtonPress, 50, 10);
  motion(300, 400);
  idles(1);
  EXPECT_EQ(fx->mouseButtons, 1.0);
  dispatch(effEditClose);
  EXPECT_EQ(fx->mouseButtons, 0.0);
  EXPECT_EQ(fx->mouseX, 300.0);
  EXPECT_EQ(fx->mouseY, 400.0);

  ASSERT_TRUE(open());
  button(ButtonPress, 60, 12);
  button(ButtonRelease, 70, 14);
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
  button(ButtonPress, 50, 10);
  idles(1);
  dispatch(effClose);
  effect = nullptr;
  EXPECT_EQ(editorWindow(), 0u);
}

}  // namespace
