// The frame's window on X11: a child of the host's window on a display
// connection of its own, read and repainted whenever the host gives the
// editor idle time. The views draw into a Cairo image (the back buffer),
// which is then copied to the window.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "platform/gui/frame.h"
#include "platform/gui/x11cairo/cairo_context.h"

namespace VSTGUI {

namespace {

// X errors (a host that destroyed its window before closing the editor, say)
// must not reach the default handler, which ends the process. The handler is
// process-wide, so it is installed only around our own requests.
int gTrappedErrors = 0;

// Xlib ignores the result; what counts is that the handler returns, so the process goes on and the
// trap can see the error.
int countError(Display*, XErrorEvent*) {
  ++gTrappedErrors;
  return 0;
}

// Counts X errors for the length of a scope. Errors arrive asynchronously, hence the syncs: the
// one in the constructor lets errors of earlier requests reach the previous handler, the one in
// the destructor collects ours before that handler returns. The count is shared and reset by each
// trap, so traps must not be nested.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display) : display(display) {
    XSync(display, False);
    gTrappedErrors = 0;
    previous = XSetErrorHandler(countError);
  }
  // Answers whether any request since the trap was set failed.
  bool failed() {
    XSync(display, False);
    return gTrappedErrors != 0;
  }
  ~ErrorTrap() {
    XSync(display, False);
    XSetErrorHandler(previous);
  }

 private:
  Display* display;
  int (*previous)(Display*, XErrorEvent*);
};

int32_t modifierBits(unsigned int state) {
  int32_t bits = 0;
  if (state & ShiftMask) bits |= kShift;
  if (state & ControlMask) bits |= kControl;
  if (state & Mod1Mask) bits |= kAlt;
  return bits;
}

// Used for motion only. In a press or release event the state field describes the moment before
// the event, so those take the button from buttonBit instead.
int32_t heldButtonBits(unsigned int state) {
  int32_t bits = 0;
  if (state & Button1Mask) bits |= kLButton;
  if (state & Button2Mask) bits |= kMButton;
  if (state & Button3Mask) bits |= kRButton;
  return bits;
}

int32_t buttonBit(unsigned int button) {
  switch (button) {
    case Button1: return kLButton;
    case Button2: return kMButton;
    case Button3: return kRButton;
    default: return 0;  // wheel and extra buttons
  }
}

// Owns the display connection, the window and both surfaces, but only refers to the CFrame, which
// must outlive it. idle() drives everything: events either reach the views or mark areas dirty,
// then paint() redraws the dirty area in the back buffer and copies it to the window.
class X11Frame : public PlatformFrame {
 public:
  X11Frame(CFrame& frame, Display* display, Window window, Visual* visual, int width, int height)
      : frame(frame), display(display), window(window), width(width), height(height) {
    backBuffer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    windowSurface = cairo_xlib_surface_create(display, window, visual, width, height);
  }

  ~X11Frame() override {
    cairo_surface_destroy(windowSurface);
    cairo_surface_destroy(backBuffer);
    // The braces end the trap before XCloseDisplay, because its destructor still syncs on the
    // display. A window already reported destroyed is 0 here and is skipped.
    if (window) {
      ErrorTrap trap(display);
      XDestroyWindow(display, window);
    }
    XCloseDisplay(display);
  }

  void invalidate(const CRect&) override {}  // painted at the next idle

  void idle() override {
    // `window` is tested on each round because handle() clears it on DestroyNotify. The queue is
    // emptied before painting, so one paint serves a whole run of Expose events.
    while (window && XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      handle(event);
    }
    if (window && frame.isDirty()) paint();
  }

  void* getNativeHandle() const override {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(window));
  }

 private:
  void handle(const XEvent& event) {
    switch (event.type) {
      case Expose: {
        const XExposeEvent& e = event.xexpose;
        frame.invalidRect(CRect(e.x, e.y, e.x + e.width, e.y + e.height));
        break;
      }
      case ButtonPress: {
        const XButtonEvent& e = event.xbutton;
        const int32_t bit = buttonBit(e.button);
        if (bit) frame.dispatchMouseDown(CPoint(e.x, e.y), bit | modifierBits(e.state));
        break;
      }
      case ButtonRelease: {
        const XButtonEvent& e = event.xbutton;
        const int32_t bit = buttonBit(e.button);
        if (bit) frame.dispatchMouseUp(CPoint(e.x, e.y), bit | modifierBits(e.state));
        break;
      }
      case MotionNotify: {
        const XMotionEvent& e = event.xmotion;
        frame.dispatchMouseMoved(CPoint(e.x, e.y), heldButtonBits(e.state) | modifierBits(e.state));
        break;
      }
      case DestroyNotify:
        if (event.xdestroywindow.window == window) window = 0;  // gone with the host's window
        break;
      default:
        break;
    }
  }

  void paint() {
    CRect area = frame.takeDirtyRect();
    // Rounded outward so that partly covered pixels are redrawn whole: 10.4 to 20.2 becomes 10 to
    // 21.
    area = CRect(std::floor(area.left), std::floor(area.top), std::ceil(area.right),
                 std::ceil(area.bottom));
    area.bound(CRect(0, 0, width, height));
    if (area.isEmpty()) return;
    {
      CairoDrawContext context(backBuffer);
      // Gives a black ground wherever the views leave the area uncovered.
      context.fill(area, CColor::make(0, 0, 0, 255));
      frame.drawArea(&context, area);
    }
    cairo_surface_flush(backBuffer);
    // The host may have destroyed the window without its DestroyNotify having been read yet; the
    // errors of the copy then end up in the count.
    ErrorTrap trap(display);
    cairo_t* cr = cairo_create(windowSurface);
    // SOURCE replaces the window's pixels instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, backBuffer, 0, 0);
    cairo_rectangle(cr, area.left, area.top, area.getWidth(), area.getHeight());
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(windowSurface);
  }

  CFrame& frame;
  Display* display;
  Window window;
  int width;
  int height;
  cairo_surface_t* backBuffer;
  cairo_surface_t* windowSurface;
};

}  // namespace

// Answers null for a missing parent, a size that truncates to zero (a width of 0.9, say), no
// display, or a window that could not be created. On success the new frame takes over the
// connection and the window.
PlatformFrame* platformCreateFrame(CFrame& frame, void* parentWindow) {
  const Window parent = static_cast<Window>(reinterpret_cast<uintptr_t>(parentWindow));
  const CRect size = frame.getViewSize();
  const int width = static_cast<int>(size.getWidth());
  const int height = static_cast<int>(size.getHeight());
  if (!parent || width <= 0 || height <= 0) return nullptr;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  Window window = 0;
  XWindowAttributes attributes;
  {
    ErrorTrap trap(display);
    const unsigned long black = BlackPixel(display, DefaultScreen(display));
    window = XCreateSimpleWindow(display, parent, static_cast<int>(size.left),
                                 static_cast<int>(size.top), static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, black, black);
    // XCreateSimpleWindow hands out an id without waiting for the server, so a nonzero id proves
    // nothing; the sync inside failed() does.
    if (!trap.failed()) {
      // Selected before mapping, or the first Expose could be missed.
      XSelectInput(display, window,
                   ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                       StructureNotifyMask);
      XMapWindow(display, window);
    }
    // The visual read here is needed for the Cairo window surface. If creation itself failed, the
    // destroy names a window that does not exist, and the trap absorbs that error as well.
    if (trap.failed() || !XGetWindowAttributes(display, window, &attributes)) {
      if (window) XDestroyWindow(display, window);
      window = 0;
    }
  }
  if (!window) {
    XCloseDisplay(display);
    return nullptr;
  }
  XFlush(display);
  return new X11Frame(frame, display, window, attributes.visual, width, height);
}

}  // namespace VSTGUI
