// The editor window on X11: a top-level window on the host's own display
// connection. The plug-in makes its child window on a connection of its own,
// so mouse events are sent to that child with XSendEvent, as the server would
// deliver them, and the picture is read back from the server.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

#include "tools/host/editor_window.h"

struct EditorWindow::Native {
  Display* display = nullptr;
  Window window = 0;
  int32_t width = 0;
  int32_t height = 0;
};

EditorWindow::EditorWindow() : native(new Native) {}

EditorWindow::~EditorWindow() {
  if (!native->display) return;
  if (native->window) XDestroyWindow(native->display, native->window);
  XCloseDisplay(native->display);
}

bool EditorWindow::open(int32_t width, int32_t height, std::string& error) {
  Native& n = *native;
  n.display = XOpenDisplay(nullptr);
  if (!n.display) {
    error = "cannot open the X display (DISPLAY is unset or no server runs there)";
    return false;
  }
  n.width = width;
  n.height = height;
  const int screen = DefaultScreen(n.display);
  n.window = XCreateSimpleWindow(n.display, RootWindow(n.display, screen), 0, 0,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                 BlackPixel(n.display, screen), BlackPixel(n.display, screen));
  XStoreName(n.display, n.window, "lumo-host editor");
  XSelectInput(n.display, n.window, StructureNotifyMask | ExposureMask);
  XMapWindow(n.display, n.window);
  // The editor opens into a window that is on the screen.
  for (int tries = 0; tries < 200; ++tries) {
    XEvent event;
    if (XCheckTypedWindowEvent(n.display, n.window, MapNotify, &event)) return true;
    XSync(n.display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  error = "the host window was not mapped";
  return false;
}

void* EditorWindow::handle() const {
  return reinterpret_cast<void*>(static_cast<uintptr_t>(native->window));
}

void EditorWindow::pump() {
  while (XPending(native->display)) {
    XEvent event;
    XNextEvent(native->display, &event);
  }
}

namespace {

// The tool's bits as the X server's state bits, each in the table that has it.
struct StateBit {
  int32_t bit;
  unsigned int state;
};
const StateBit kModifiers[] = {{kMouseShift, ShiftMask}, {kMouseControl, ControlMask},
                               {kMouseAlt, Mod1Mask}};
const StateBit kButtons[] = {{kMouseLeft, Button1Mask}, {kMouseMiddle, Button2Mask},
                             {kMouseRight, Button3Mask}};

template <size_t N>
unsigned int stateOf(int32_t bits, const StateBit (&table)[N]) {
  unsigned int state = 0;
  for (const StateBit& entry : table)
    if (bits & entry.bit) state |= entry.state;
  return state;
}

unsigned int buttonOf(int32_t bits) {
  if (bits & kMouseLeft) return Button1;
  if (bits & kMouseMiddle) return Button2;
  if (bits & kMouseRight) return Button3;
  return 0;
}

unsigned int buttonMask(unsigned int button) {
  switch (button) {
    case Button1: return Button1Mask;
    case Button2: return Button2Mask;
    case Button3: return Button3Mask;
    default: return 0;
  }
}

}  // namespace

bool EditorWindow::sendMouse(MouseAction action, int32_t x, int32_t y, int32_t bits) {
  Native& n = *native;
  // The innermost window under the point, and the point in its coordinates.
  Window target = n.window, child = 0;
  int targetX = x, targetY = y;
  while (XTranslateCoordinates(n.display, n.window, target, x, y, &targetX, &targetY, &child) &&
         child)
    target = child;
  const Window root = DefaultRootWindow(n.display);
  int rootX = x, rootY = y;
  Window ignored = 0;
  XTranslateCoordinates(n.display, n.window, root, x, y, &rootX, &rootY, &ignored);

  XEvent event = {};
  // Motion and button events share these fields.
  auto place = [&](auto& e, unsigned int state) {
    e.window = target;
    e.root = root;
    e.x = targetX;
    e.y = targetY;
    e.x_root = rootX;
    e.y_root = rootY;
    e.state = state;
    e.same_screen = True;
  };
  const unsigned int modifiers = stateOf(bits, kModifiers);
  long mask = 0;
  if (action == MouseAction::kMove) {
    event.type = MotionNotify;
    place(event.xmotion, modifiers | stateOf(bits, kButtons));
    mask = PointerMotionMask;
  } else {
    const unsigned int button = buttonOf(bits);
    if (!button) return false;
    const bool press = action == MouseAction::kPress;
    event.type = press ? ButtonPress : ButtonRelease;
    // As the server reports it: the state before the event, so a release
    // still shows its own button held.
    place(event.xbutton, modifiers | (press ? 0 : buttonMask(button)));
    event.xbutton.button = button;
    mask = press ? ButtonPressMask : ButtonReleaseMask;
  }
  event.xany.display = n.display;
  const bool sent = XSendEvent(n.display, target, False, mask, &event) != 0;
  XSync(n.display, False);
  return sent;
}

int32_t EditorWindow::childWindows() const {
  Native& n = *native;
  Window root = 0, up = 0, *list = nullptr;
  unsigned int count = 0;
  XSync(n.display, False);
  const bool listed = XQueryTree(n.display, n.window, &root, &up, &list, &count) != 0;
  if (list) XFree(list);
  return listed ? static_cast<int32_t>(count) : 0;
}

bool EditorWindow::capture(Picture& picture, std::string& error) {
  Native& n = *native;
  XSync(n.display, False);
  XImage* image = XGetImage(n.display, n.window, 0, 0, static_cast<unsigned>(n.width),
                            static_cast<unsigned>(n.height), AllPlanes, ZPixmap);
  if (!image) {
    error = "cannot read the window's pixels";
    return false;
  }
  // Each channel mask to 8 bits, whatever the visual's layout.
  auto channel = [](unsigned long pixel, unsigned long mask) -> uint32_t {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<uint32_t>(((pixel & mask) >> shift) * 255 / max);
  };
  picture.width = n.width;
  picture.height = n.height;
  picture.pixels.assign(static_cast<size_t>(n.width) * n.height, 0);
  for (int32_t y = 0; y < n.height; ++y)
    for (int32_t x = 0; x < n.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      picture.pixels[static_cast<size_t>(y) * n.width + x] =
          channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 |
          channel(p, image->blue_mask);
    }
  XDestroyImage(image);
  return true;
}
