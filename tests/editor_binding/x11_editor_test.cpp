// The editor in a real X11 window (Xvfb): open, idle, close and open again in
// any order, repaints reaching the runtime with the whole size, the server's
// mouse events reaching it too, bad parent windows, the plug-in destroyed with
// its editor open, the runtime's redraw timing reaching the window, and the
// host's key requests reaching the runtime while the window is open.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cmath>
#include <string>
#include <vector>

#include "binding/quill_editor.h"
#include "binding/quill_plugin.h"
#include "binding/quill_view.h"
#include "platform/gui/vstgui.h"
#include "runtime/kelvo.h"
#include "runtime/kelvo_clock.h"
#include "runtime/kelvo_handlers.h"
#include "tests/binding/fake_host.h"
#include "tests/editor_binding/display_or_fail.h"
#include "tests/binding/recording_table.h"

namespace {

using VSTGUI::CRect;

std::vector<std::string>& log() { return RecordingLog::get().lines; }

struct X11EditorTest : ::testing::Test {
  void SetUp() override {
    display = XOpenDisplay(nullptr);
    if (!display) LUMO_NO_DISPLAY("no X server (run under xvfb-run)");
    parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 701, 501, 0, 0, 0);
    XMapWindow(display, parent);
    XSync(display, False);
    FakeHost::get().reset();
    table = recordingTable();
    plugin = quillCreate(nullptr, &table, FakeHost::callback, 1, 0);
    quillEnsureEditor(plugin, 701, 501);
    editor = quillEditorOf(plugin);
    effect = quillGetEffect(plugin);
    log().clear();
  }
  void TearDown() override {
    if (!display) return;
    delete plugin;
    XDestroyWindow(display, parent);
    XCloseDisplay(display);
  }

  intptr_t dispatch(int32_t opcode, void* ptr = nullptr) {
    return effect->dispatcher(effect, opcode, 0, 0, ptr, 0.0f);
  }
  intptr_t key(int32_t opcode, int32_t character, intptr_t virt, float modifier) {
    return effect->dispatcher(effect, opcode, character, virt, nullptr, modifier);
  }
  void* parentHandle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(parent)); }
  bool open() { return dispatch(effEditOpen, parentHandle()) == 1; }

  static std::vector<Window> childrenOf(Display* display, Window window) {
    Window root = 0, up = 0, *list = nullptr;
    unsigned int count = 0;
    XSync(display, False);
    std::vector<Window> out;
    if (XQueryTree(display, window, &root, &up, &list, &count)) out.assign(list, list + count);
    if (list) XFree(list);
    return out;
  }
  std::vector<Window> children() const { return childrenOf(display, parent); }

  Display* display = nullptr;
  Window parent = 0;
  QuillCallbacks table;
  CQuill* plugin = nullptr;
  CQuillEditor* editor = nullptr;
  AEffect* effect = nullptr;
};

TEST_F(X11EditorTest, IdleReachesTheRuntimeOnlyWhileOpen) {
  dispatch(effEditIdle);
  EXPECT_TRUE(log().empty()) << "before the first open";
  ASSERT_TRUE(open());
  EXPECT_EQ(children().size(), 1u);
  dispatch(effEditIdle);
  EXPECT_EQ(log(), std::vector<std::string>({"onIdle", "onDraw 701 501"}));
  dispatch(effEditClose);
  EXPECT_TRUE(children().empty());
  log().clear();
  dispatch(effEditIdle);
  EXPECT_TRUE(log().empty()) << "after a close";
  EXPECT_EQ(quillRedraw(plugin), 0);
}

// A host that opens again without closing gets one window and one view.
TEST_F(X11EditorTest, SecondOpenReplacesTheFirstFrame) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(open());
  EXPECT_EQ(children().size(), 1u);
  ASSERT_NE(editor->getFrame(), nullptr);
  EXPECT_EQ(editor->getFrame()->getNbViews(), 1);
  EXPECT_EQ(editor->getFrame()->getView(0), editor->view);
  dispatch(effEditIdle);
  EXPECT_EQ(log(), std::vector<std::string>({"onIdle", "onDraw 701 501"}));
}

TEST_F(X11EditorTest, RedrawInvalidatesTheViewOfTheLatestOpen) {
  ASSERT_TRUE(open());
  dispatch(effEditIdle);
  dispatch(effEditClose);
  ASSERT_TRUE(open());
  dispatch(effEditIdle);
  EXPECT_EQ(children().size(), 1u);
  EXPECT_EQ(editor->getFrame()->getNbViews(), 1);
  EXPECT_FALSE(editor->getFrame()->isDirty());
  log().clear();

  EXPECT_EQ(quillRedraw(plugin), 1);
  EXPECT_EQ(editor->getFrame()->getDirtyRect(), CRect(0, 0, 701, 501));
  dispatch(effEditIdle);
  EXPECT_EQ(log(), std::vector<std::string>({"onIdle", "onDraw 701 501"}));
}

TEST_F(X11EditorTest, SmallRepaintStillDrawsWithTheWholeSize) {
  static CRect clip;
  plugin->callbacks.onDraw = [](CQuill* p, double width, double height) {
    RecordingLog::get().lines.push_back("onDraw " + std::to_string(int(width)) + " " +
                                        std::to_string(int(height)));
    clip = p->drawContext->getClipRect();
  };
  ASSERT_TRUE(open());
  dispatch(effEditIdle);
  log().clear();
  editor->view->invalidRect(CRect(5, 5, 15, 15));
  dispatch(effEditIdle);
  EXPECT_EQ(log(), std::vector<std::string>({"onIdle", "onDraw 701 501"}));
  EXPECT_EQ(clip, CRect(5, 5, 15, 15));
}

TEST_F(X11EditorTest, ServerMouseEventsReachTheRuntime) {
  ASSERT_TRUE(open());
  dispatch(effEditIdle);
  const std::vector<Window> windows = children();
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

// The host may end the plug-in with its editor open: the window is gone by
// the time the runtime is destroyed, and nothing reaches the runtime after.
TEST_F(X11EditorTest, DestroyedWithTheEditorOpen) {
  static X11EditorTest* self;
  self = this;
  plugin->callbacks.onDestroy = [](CQuill*) {
    RecordingLog::get().lines.push_back("onDestroy with " +
                                        std::to_string(self->children().size()) + " windows");
  };
  ASSERT_TRUE(open());
  dispatch(effEditIdle);
  log().clear();
  dispatch(effClose);  // deletes the plug-in
  plugin = nullptr;
  EXPECT_EQ(log(), std::vector<std::string>({"onClose", "onDestroy with 0 windows"}));
  EXPECT_TRUE(children().empty());
}

// Character from the index, virtual key from the value (its low byte), the
// modifier bits from the float (none when it is no byte).
TEST_F(X11EditorTest, KeysReachTheRuntimeOnlyWhileOpen) {
  EXPECT_EQ(key(effEditKeyDown, 'a', 3, 2.0f), 0) << "before the first open";
  ASSERT_TRUE(open());
  dispatch(effEditIdle);
  log().clear();
  EXPECT_EQ(key(effEditKeyDown, 'a', 3, 2.0f), 1);
  EXPECT_EQ(key(effEditKeyUp, 'a', 3, 2.0f), 1);
  EXPECT_EQ(key(effEditKeyDown, -7, 0x1FF, 300.0f), 1);
  EXPECT_EQ(key(effEditKeyUp, 0, 0, std::nanf("")), 1);
  EXPECT_EQ(key(effEditKeyDown, 0x10000, 0, 255.5f), 1);
  EXPECT_EQ(log(), std::vector<std::string>({"onKeyDown 97 2 3", "onKeyUp 97 2 3",
                                             "onKeyDown -7 0 255", "onKeyUp 0 0 0",
                                             "onKeyDown 65536 255 0"}));
  plugin->callbacks.onKeyDown = nullptr;
  plugin->callbacks.onKeyUp = nullptr;
  EXPECT_EQ(key(effEditKeyDown, 'b', 0, 0.0f), 1) << "used also without a handler";
  EXPECT_EQ(key(effEditKeyUp, 'b', 0, 0.0f), 1);
  dispatch(effEditClose);
  log().clear();
  EXPECT_EQ(key(effEditKeyDown, 'a', 3, 2.0f), 0) << "after a close";
  EXPECT_EQ(key(effEditKeyUp, 'a', 3, 2.0f), 0);
  EXPECT_TRUE(log().empty());
}

// A handler that has the host close the editor while it takes a key: the key
// counts as used, and the next one finds the editor closed.
TEST_F(X11EditorTest, KeyThatClosesTheEditor) {
  static AEffect* self;
  self = effect;
  plugin->callbacks.onKeyDown = [](CQuill*, int32_t, int32_t, int32_t) {
    self->dispatcher(self, effEditClose, 0, 0, nullptr, 0.0f);
    RecordingLog::get().lines.push_back("closed");
  };
  ASSERT_TRUE(open());
  dispatch(effEditIdle);
  log().clear();
  EXPECT_EQ(key(effEditKeyDown, 'x', 0, 0.0f), 1);
  EXPECT_EQ(key(effEditKeyUp, 'x', 0, 0.0f), 0);
  EXPECT_EQ(log(), std::vector<std::string>({"closed"}));
  EXPECT_TRUE(children().empty());
  dispatch(effEditIdle);
  ASSERT_TRUE(open()) << "and it opens again";
  EXPECT_EQ(key(effEditKeyUp, 'x', 0, 0.0f), 1);
}

// The plug-in as the library makes it, whose key handlers are empty.
TEST_F(X11EditorTest, TheProductUsesKeysWhileItsEditorIsOpen) {
  AEffect* product = kelvoInstantiate(kelvoCreateEffect(), FakeHost::callback);
  ASSERT_NE(product, nullptr);
  auto call = [&](int32_t opcode, int32_t index, void* ptr) {
    return product->dispatcher(product, opcode, index, 0, ptr, 0.0f);
  };
  EXPECT_EQ(call(effEditKeyDown, 'a', nullptr), 0);
  ASSERT_EQ(call(effEditOpen, 0, parentHandle()), 1);
  call(effEditIdle, 0, nullptr);
  EXPECT_EQ(call(effEditKeyDown, 'a', nullptr), 1);
  EXPECT_EQ(call(effEditKeyUp, 'a', nullptr), 1);
  call(effEditClose, 0, nullptr);
  EXPECT_EQ(call(effEditKeyUp, 'a', nullptr), 0);
  call(effClose, 0, nullptr);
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
  ASSERT_EQ(call(effEditOpen, parentHandle()), 1);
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

  const std::vector<Window> windows = children();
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
