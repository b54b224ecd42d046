// The editor in a real X11 window (Xvfb), where the X server itself is the
// point: its mouse events reaching the runtime, a parent that is no window, and
// the runtime's redraw timing reaching the window's pixels. The orders of open
// and close, which every platform shares, are in window_editor_test.cpp.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

#include "binding/quill_view.h"
#include "platform/gui/vstgui.h"
#include "runtime/kelvo.h"
#include "runtime/kelvo_clock.h"
#include "runtime/kelvo_handlers.h"
#include "tests/editor_binding/window_fixture.h"

namespace {

// The host window's own connection is the test host's; this one speaks to the
// same server.
struct X11EditorTest : WindowEditorTest {
  void SetUp() override {
    WindowEditorTest::SetUp();
    if (ended()) return;
    display = XOpenDisplay(nullptr);
    if (!display) LUMO_NO_DISPLAY("no X server (run under xvfb-run)");
  }
  void TearDown() override {
    WindowEditorTest::TearDown();
    if (display) XCloseDisplay(display);
  }

  std::vector<Window> childList() const {
    const Window parent = static_cast<Window>(reinterpret_cast<uintptr_t>(window->handle()));
    Window root = 0, up = 0, *list = nullptr;
    unsigned int count = 0;
    XSync(display, False);
    std::vector<Window> out;
    if (XQueryTree(display, parent, &root, &up, &list, &count)) out.assign(list, list + count);
    if (list) XFree(list);
    return out;
  }

  Display* display = nullptr;
};

TEST_F(X11EditorTest, ServerMouseEventsReachTheRuntime) {
  ASSERT_TRUE(open());
  dispatch(effEditIdle);
  const std::vector<Window> windows = childList();
  ASSERT_EQ(windows.size(), 1u);
  for (const int type : {ButtonPress, ButtonRelease}) {
    XEvent event = {};
    event.xbutton.type = type;
    event.xbutton.display = display;
    event.xbutton.window = windows[0];
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.x = 40;
    event.xbutton.y = 50;
    event.xbutton.state = ShiftMask | (type == ButtonRelease ? Button1Mask : 0);
    event.xbutton.button = Button1;
    event.xbutton.same_screen = True;
    XSendEvent(display, windows[0], False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
               &event);
  }
  XSync(display, False);
  log().clear();
  dispatch(effEditIdle);
  const int32_t bits = VSTGUI::kLButton | VSTGUI::kShift;
  ASSERT_GE(log().size(), 3u);
  EXPECT_EQ(log()[1], "onMouseDown 40 50 " + std::to_string(bits));
  EXPECT_EQ(log()[2], "onMouseUp 40 50 " + std::to_string(bits));
}

TEST_F(X11EditorTest, ParentThatIsNoWindowLeavesTheEditorClosed) {
  EXPECT_EQ(dispatch(effEditOpen, reinterpret_cast<void*>(uintptr_t(0x7ffffff0))), 0);
  dispatch(effEditIdle);
  EXPECT_EQ(quillRedraw(plugin), 0);
  dispatch(effEditClose);
  EXPECT_TRUE(log().empty());
  ASSERT_TRUE(open()) << "a good window afterwards still works";
}





// The runtime's idle section decides when to redraw; its request reaches the
// window at the same idle.
class RedrawProbe : public TKelvo {
 public:
  RedrawProbe() { numChannels = 2; }
  void doGfx() override {
    ++draws;
    quillSetFillColor(plugin, 255, 0, 0, 255);
    quillDrawRect(plugin, 0, 0, 701, 501, 1);
  }
  int draws = 0;
};

int32_t gClock = 0;
int32_t drivenClock() { return gClock; }

TEST_F(X11EditorTest, RedrawTimingOfTheRuntimeReachesTheWindow) {
  RedrawProbe* runtime = new RedrawProbe;
  AEffect* instance = kelvoInstantiate(runtime, FakeHost::callback);
  ASSERT_NE(instance, nullptr);
  auto call = [&](int32_t opcode, void* ptr = nullptr) {
    return instance->dispatcher(instance, opcode, 0, 0, ptr, 0.0f);
  };
  kelvoSetClockSource(drivenClock);
  gClock = 0;
  runtime->frameRate = 30;
  ASSERT_EQ(call(effEditOpen, window->handle()), 1);
  call(effEditIdle);
  EXPECT_EQ(runtime->draws, 1) << "the first paint of a new window";

  runtime->lastRedrawClock = 1000;
  gClock = 1033;
  call(effEditIdle);
  EXPECT_EQ(runtime->draws, 1) << "33 ms is not more than 1000 / 30";
  gClock = 1034;
  call(effEditIdle);
  EXPECT_EQ(runtime->draws, 2);
  EXPECT_EQ(runtime->lastRedrawClock, 1034);

  const std::vector<Window> windows = childList();
  ASSERT_EQ(windows.size(), 1u);
  XImage* image = XGetImage(display, windows[0], 350, 250, 1, 1, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  const unsigned long pixel = XGetPixel(image, 0, 0);
  EXPECT_EQ(pixel & image->red_mask, image->red_mask) << "red reached the window";
  EXPECT_EQ(pixel & (image->green_mask | image->blue_mask), 0u);
  XDestroyImage(image);

  call(effClose);
  kelvoSetClockSource(nullptr);
}

}  // namespace
