// The X11 frame under a real X server (Xvfb): a child of the host's window
// that paints its views at idle, reads back as drawn, and turns the server's
// mouse events into the views' handlers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

#include "platform/gui/aeffguieditor.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/vst/audioeffect.h"
#include "tests/editor_binding/display_or_fail.h"
#include "tests/gui/mouse_log_view.h"
#include "tests/gui/test_pattern.h"

using namespace VSTGUI;

namespace {

const int kWidth = 701;
const int kHeight = 501;

// Counts its paints, so a test can tell a repaint from none, and takes the log of mouse events
// from its base class.
class PatternView : public MouseLogView {
 public:
  PatternView(const CRect& size, AEffGUIEditor* editor) : MouseLogView(size), editor(editor) {}
  void draw(CDrawContext* context) override {
    ++draws;
    drawTestPattern(context);
    // 500 is kHeight - 1, the last row; if the size above changes, this literal and the points the
    // paint test reads must follow.
    context->lineTo(CPoint(0, 500));
    if (reenter) {
      // The view is made invalid first so that the nested idle has something to paint. A frame
      // that did paint there would come back into draw and recurse without end.
      invalid();
      editor->idle();  // must not paint again from inside the paint
    }
  }
  AEffGUIEditor* editor;
  bool reenter = false;
  int draws = 0;
};

class Editor : public AEffGUIEditor {
 public:
  explicit Editor(AudioEffect* effect) : AEffGUIEditor(effect) {
    rect.bottom = kHeight;
    rect.right = kWidth;
  }
  bool open(void* parent) override {
    AEffGUIEditor::open(parent);
    frame = new CFrame(CRect(0, 0, kWidth, kHeight), parent, this);
    view = new PatternView(CRect(0, 0, kWidth, kHeight), this);
    frame->addView(view);
    return true;
  }
  void close() override {
    // The view is not deleted here. Only the pointer is dropped, so between close and the next
    // open there is no view to ask for draws or events.
    view = nullptr;
    AEffGUIEditor::close();
  }
  PatternView* view = nullptr;
};

// Plays the host: it owns a connection to the server and a parent window, and hands the editor
// nothing but the window's id. SetUp stops short of opening the editor, so each test calls open()
// itself when it needs it.
struct X11Frame : ::testing::Test {
  void SetUp() override {
    display = XOpenDisplay(nullptr);
    if (!display) LUMO_NO_DISPLAY("no X server (run under xvfb-run)");
    parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, kWidth, kHeight, 0, 0,
                                 WhitePixel(display, DefaultScreen(display)));
    XMapWindow(display, parent);
    // Xlib buffers requests. The sync makes sure that the server knows the parent before its id is
    // given to code that does not share this connection.
    XSync(display, False);
    effect = new AudioEffect(nullptr, 1, 1);
    editor = new Editor(effect);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even when SetUp fails or skips, so a null display has to be
    // expected here.
    if (!display) return;
    delete effect;  // and with it the editor
    // Zero when a test has destroyed the window itself; destroying it twice would raise an X
    // error.
    if (parent) XDestroyWindow(display, parent);
    XCloseDisplay(display);
  }
  // A failing ASSERT leaves this helper only, not the test that called it, and child then keeps
  // its former value.
  void open() {
    ASSERT_TRUE(editor->open(reinterpret_cast<void*>(static_cast<uintptr_t>(parent))));
    ASSERT_TRUE(editor->getFrame()->hasWindow());
    child = static_cast<Window>(reinterpret_cast<uintptr_t>(editor->getFrame()->getNativeWindow()));
  }
  // Idles as the host would until the view has been drawn at least `draws` times.
  void idleUntilDrawn(int draws) {
    // Gives up after 200 rounds without failing, so a test that depends on the paint has to check
    // draws or the pixels itself.
    for (int i = 0; i < 200 && editor->view->draws < draws; ++i) {
      XSync(display, False);
      editor->idle();
    }
    XSync(display, False);
  }
  // Reads one pixel back from the server as 0xRRGGBB; the mask drops whatever lies above the 24
  // colour bits. XGetImage fails with BadMatch if the window is not viewable or the point lies
  // outside it.
  uint32_t pixel(int x, int y) {
    XImage* image = XGetImage(display, child, x, y, 1, 1, AllPlanes, ZPixmap);
    const uint32_t value = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xffffffu;
    XDestroyImage(image);
    return value;
  }
  void send(int type, int x, int y, unsigned int state, unsigned int button) {
    XEvent event = {};
    if (type == MotionNotify) {
      event.xmotion.type = MotionNotify;
      event.xmotion.window = child;
      event.xmotion.x = x;
      event.xmotion.y = y;
      event.xmotion.state = state;
    } else {
      event.xbutton.type = type;
      event.xbutton.window = child;
      event.xbutton.x = x;
      event.xbutton.y = y;
      event.xbutton.state = state;
      event.xbutton.button = button;
    }
    // With an empty event mask the server delivers to the client that created the window, whatever
    // events that client selected.
    XSendEvent(display, child, False, 0, &event);
    XSync(display, False);
  }

  Display* display = nullptr;
  Window parent = 0;
  Window child = 0;
  AudioEffect* effect = nullptr;
  Editor* editor = nullptr;
};

}  // namespace

TEST_F(X11Frame, OpensAsChildOfTheHostWindowAndPaintsItsViews) {
  open();
  Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  XQueryTree(display, child, &root, &up, &children, &count);
  if (children) XFree(children);
  EXPECT_EQ(parent, up);

  idleUntilDrawn(1);
  ASSERT_GE(editor->view->draws, 1);
  EXPECT_EQ(0xff0000u, pixel(10, 10));
  // The last red point: the block covers columns 10 to 109 and rows 10 to 59, its right and bottom
  // edges (110 and 60) being exclusive.
  EXPECT_EQ(0xff0000u, pixel(109, 59));
  EXPECT_EQ(0u, pixel(110, 60));      // the back buffer starts opaque black
  EXPECT_EQ(0u, pixel(200, 200));
  EXPECT_EQ(0x00ff00u, pixel(0, 0));  // border lines on column 700 and row 500
  EXPECT_EQ(0x00ff00u, pixel(700, 250));
  EXPECT_EQ(0x00ff00u, pixel(350, 500));
  const uint32_t cell = pixel(325, 325);
  EXPECT_GT(cell & 0xff, (cell >> 16) & 0xff);  // blue
  EXPECT_EQ(0u, pixel(300, 300));               // the cell's transparent border

  // Nothing invalid: idle does not draw again; an invalidation does, once.
  const int draws = editor->view->draws;
  editor->idle();
  EXPECT_EQ(draws, editor->view->draws);
  editor->view->invalid();
  idleUntilDrawn(draws + 1);
  EXPECT_EQ(draws + 1, editor->view->draws);
}

TEST_F(X11Frame, MouseEventsReachTheViewWithTheKitBits) {
  open();
  idleUntilDrawn(1);
  // X reports the state from just before the event. The press therefore carries no Button1Mask and
  // its kLButton must come from the button field, while the release below still has the mask set.
  send(ButtonPress, 20, 30, ShiftMask, Button1);
  send(MotionNotify, 25, 35, Button1Mask | ControlMask, 0);
  send(ButtonRelease, 26, 36, Button1Mask, Button1);
  send(ButtonPress, 40, 41, Mod1Mask, Button3);
  send(ButtonPress, 40, 41, 0, Button4);  // the wheel is not a button here
  // One idle has to deliver all that is queued: five events were sent, and four are logged since
  // the wheel is left out.
  editor->idle();
  const std::vector<MouseEvent>& events = editor->view->events;
  ASSERT_EQ(4u, events.size());
  EXPECT_EQ('d', events[0].kind);
  EXPECT_EQ(CPoint(20, 30), events[0].where);
  EXPECT_EQ(kLButton | kShift, events[0].buttons);
  EXPECT_EQ('m', events[1].kind);
  EXPECT_EQ(kLButton | kControl, events[1].buttons);
  EXPECT_EQ('u', events[2].kind);
  EXPECT_EQ(kLButton, events[2].buttons);
  EXPECT_EQ(kRButton | kAlt, events[3].buttons);
}

TEST_F(X11Frame, IdleFromInsideAPaintDoesNotPaintAgain) {
  open();
  editor->view->reenter = true;
  editor->idle();
  XSync(display, False);
  editor->idle();
  // One paint at most for each of the two outer idles; the second may paint because draw made the
  // view invalid again.
  EXPECT_LE(editor->view->draws, 2);
}

TEST_F(X11Frame, CloseRemovesTheWindowAndReopenMakesANewOne) {
  open();
  idleUntilDrawn(1);
  editor->close();
  Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  // Asks the parent, since a query on the destroyed child would itself be an X error.
  XQueryTree(display, parent, &root, &up, &children, &count);
  if (children) XFree(children);
  EXPECT_EQ(0u, count);
  open();
  idleUntilDrawn(1);
  EXPECT_EQ(0xff0000u, pixel(50, 50));
}

TEST_F(X11Frame, HostWindowDestroyedBeforeCloseIsSurvived) {
  open();
  idleUntilDrawn(1);
  // The server destroys subwindows along with their parent, so the frame now holds the id of a
  // window that is gone.
  XDestroyWindow(display, parent);
  XSync(display, False);
  parent = 0;
  // Gives the next idle a reason to draw into the missing window.
  editor->view->invalid();
  editor->idle();
  editor->idle();
  editor->close();
  // Getting here is the check: Xlib's default error handler ends the process.
  SUCCEED();
}

TEST_F(X11Frame, BadParentGivesAFrameWithoutWindow) {
  CFrame* frame = new CFrame(CRect(0, 0, 10, 10), reinterpret_cast<void*>(uintptr_t(0x7ffffff0)),
                             nullptr);
  EXPECT_FALSE(frame->hasWindow());
  frame->idle();
  frame->forget();
}
