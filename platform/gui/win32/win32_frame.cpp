// The frame's window on Windows: a child window of the host's window on a
// class registered with the library's module handle. WM_PAINT draws what the
// frame invalidated into a back buffer (through GDI+ and the frame's draw
// cache) and copies it, and whatever else the window shows anew, to the
// window; mouse messages go to the frame's mouse dispatch.
#include <windowsx.h>

#include <cmath>

#include "platform/gui/frame.h"
#include "platform/gui/win32/back_buffer.h"
#include "platform/gui/win32/gdiplus_context.h"
#include "platform/gui/win32/gdiplus_session.h"

namespace VSTGUI {

namespace {

const wchar_t kClassName[] = L"QuillKitFrame";
// Frames open on the interface thread; the class lives while any is open.
int gOpenFrames = 0;

LRESULT CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool registerClass(HINSTANCE instance) {
  if (gOpenFrames++ > 0) return true;
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = frameProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  if (RegisterClassExW(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) return true;
  --gOpenFrames;
  return false;
}

void unregisterClass(HINSTANCE instance) {
  if (--gOpenFrames == 0) UnregisterClassW(kClassName, instance);
}

int32_t modifierBits(WPARAM wParam) {
  int32_t bits = 0;
  if (wParam & MK_SHIFT) bits |= kShift;
  if (wParam & MK_CONTROL) bits |= kControl;
  if (GetKeyState(VK_MENU) < 0) bits |= kAlt;
  return bits;
}

int32_t heldButtonBits(WPARAM wParam) {
  int32_t bits = 0;
  if (wParam & MK_LBUTTON) bits |= kLButton;
  if (wParam & MK_MBUTTON) bits |= kMButton;
  if (wParam & MK_RBUTTON) bits |= kRButton;
  return bits;
}

class Win32Frame : public PlatformFrame {
 public:
  // Made after the class is registered; its end takes the registration back.
  Win32Frame(CFrame& frame, HINSTANCE instance, int width, int height)
      : frame(frame), instance(instance), width(width), height(height), backBuffer(width, height) {}

  bool create(HWND parent) {
    if (!backBuffer.ready()) return false;
    const CRect size = frame.getViewSize();
    window = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                             static_cast<int>(size.left), static_cast<int>(size.top), width,
                             height, parent, nullptr, instance, this);
    return window != nullptr;
  }

  ~Win32Frame() override {
    if (window) {
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      DestroyWindow(window);
    }
    unregisterClass(instance);
  }

  void invalidate(const CRect& area) override {
    if (!window || painting) return;
    RECT rect = {static_cast<LONG>(std::floor(area.left)), static_cast<LONG>(std::floor(area.top)),
                 static_cast<LONG>(std::ceil(area.right)), static_cast<LONG>(std::ceil(area.bottom))};
    InvalidateRect(window, &rect, FALSE);
  }

  // The host pumps the window's messages; idle only makes a pending paint happen now.
  void idle() override {
    if (window && frame.isDirty()) UpdateWindow(window);
  }

  void* getNativeHandle() const override { return window; }

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) {
    const CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
      case WM_PAINT:
        paint();
        return 0;
      case WM_ERASEBKGND:
        return 1;  // the paint covers everything
      case WM_LBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_RBUTTONDOWN:
        SetCapture(window);
        frame.dispatchMouseDown(where, buttonOf(message) | modifierBits(wParam));
        return 0;
      case WM_LBUTTONUP:
      case WM_MBUTTONUP:
      case WM_RBUTTONUP:
        if (!(wParam & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON))) ReleaseCapture();
        frame.dispatchMouseUp(where, buttonOf(message) | modifierBits(wParam));
        return 0;
      case WM_MOUSEMOVE:
        frame.dispatchMouseMoved(where, heldButtonBits(wParam) | modifierBits(wParam));
        return 0;
      default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
  }

 private:
  static int32_t buttonOf(UINT message) {
    switch (message) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP: return kLButton;
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP: return kMButton;
      default: return kRButton;
    }
  }

  void paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    painting = true;  // what the paint itself invalidates waits for the next one
    const CRect whole(0, 0, width, height);
    CRect exposed(ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
    exposed.bound(whole);
    // Once the back buffer holds a whole frame, it holds the last picture of
    // every part that the frame has not invalidated since: a part that the
    // window shows anew (a menu or a window gone from over it) is copied from
    // there, not drawn again.
    if (!backBufferWhole) frame.invalidRect(exposed);
    CRect area = frame.takeDirtyRect();
    area = CRect(std::floor(area.left), std::floor(area.top), std::ceil(area.right),
                 std::ceil(area.bottom));
    area.bound(whole);
    if (!area.isEmpty()) {
      {
        GdiplusDrawContext context(backBuffer.pixels(), cache);
        context.fill(area, CColor::make(0, 0, 0, 255));
        frame.drawArea(&context, area);
      }
      // Only a whole paint tells what the frame no longer draws.
      cache.endPaint(area == whole);
      if (area == whole) backBufferWhole = true;
    }
    CRect shown = area;
    shown.unite(exposed);
    if (!shown.isEmpty())
      backBuffer.copyTo(dc, static_cast<int32_t>(shown.left), static_cast<int32_t>(shown.top),
                        static_cast<int32_t>(shown.getWidth()), static_cast<int32_t>(shown.getHeight()));
    painting = false;
    EndPaint(window, &ps);
    if (frame.isDirty()) invalidate(frame.getDirtyRect());
  }

  CFrame& frame;
  HINSTANCE instance;
  int width;
  int height;
  HWND window = nullptr;
  BackBuffer backBuffer;
  bool backBufferWhole = false;  // a whole frame has been drawn into it
  DrawCache cache;  // what one paint draws as the ones before
  bool painting = false;
};

LRESULT CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const CREATESTRUCTW* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  Win32Frame* frame = reinterpret_cast<Win32Frame*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!frame || message == WM_NCCREATE) return DefWindowProcW(window, message, wParam, lParam);
  return frame->handle(message, wParam, lParam);
}

}  // namespace

PlatformFrame* platformCreateFrame(CFrame& frame, void* parentWindow) {
  HWND parent = static_cast<HWND>(parentWindow);
  const CRect size = frame.getViewSize();
  const int width = static_cast<int>(size.getWidth());
  const int height = static_cast<int>(size.getHeight());
  if (!parent || !IsWindow(parent) || width <= 0 || height <= 0 || !gdiplusReady()) return nullptr;
  const HINSTANCE instance = kitInstance();
  if (!registerClass(instance)) return nullptr;
  Win32Frame* platform = new Win32Frame(frame, instance, width, height);
  if (!platform->create(parent)) {
    delete platform;
    return nullptr;
  }
  return platform;
}

}  // namespace VSTGUI
