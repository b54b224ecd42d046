// The editor window on Windows: a top-level popup window whose client area is
// the editor's size. The plug-in's child window lives on this same thread, so
// the host's message pump serves both; mouse messages are posted to the child
// under the point, and the picture is copied from the window's device context.
#include <windows.h>

#include "tools/host/editor_window.h"

struct EditorWindow::Native {
  HWND window = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};

namespace {
const wchar_t kClassName[] = L"LumoHostEditor";
}  // namespace

EditorWindow::EditorWindow() : native(new Native) {}

EditorWindow::~EditorWindow() {
  if (native->window) DestroyWindow(native->window);
  UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
}

bool EditorWindow::open(int32_t width, int32_t height, std::string& error) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kClassName;
  RegisterClassW(&windowClass);
  // A popup has no frame: its client area is the whole window.
  native->window = CreateWindowExW(0, kClassName, L"lumo-host editor",
                                   WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height,
                                   nullptr, nullptr, instance, nullptr);
  if (!native->window) {
    error = "cannot make the host window";
    return false;
  }
  native->width = width;
  native->height = height;
  UpdateWindow(native->window);
  pump();
  return true;
}

void* EditorWindow::handle() const { return native->window; }

void EditorWindow::pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

namespace {

WPARAM keyState(int32_t bits, bool pressed) {
  WPARAM state = 0;
  if (bits & kMouseShift) state |= MK_SHIFT;
  if (bits & kMouseControl) state |= MK_CONTROL;
  if (pressed) {
    if (bits & kMouseLeft) state |= MK_LBUTTON;
    if (bits & kMouseMiddle) state |= MK_MBUTTON;
    if (bits & kMouseRight) state |= MK_RBUTTON;
  }
  return state;
}

UINT buttonMessage(MouseAction action, int32_t bits) {
  const bool press = action == MouseAction::kPress;
  if (bits & kMouseLeft) return press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  if (bits & kMouseMiddle) return press ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  if (bits & kMouseRight) return press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  return 0;
}

}  // namespace

// Alt is not sent: Windows reads it from the keyboard state, not the message.
bool EditorWindow::sendMouse(MouseAction action, int32_t x, int32_t y, int32_t bits) {
  HWND target = native->window;
  POINT point = {x, y};
  for (;;) {
    HWND child = ChildWindowFromPointEx(target, point, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    if (!child || child == target) break;
    MapWindowPoints(target, child, &point, 1);
    target = child;
  }
  const UINT message =
      action == MouseAction::kMove ? static_cast<UINT>(WM_MOUSEMOVE) : buttonMessage(action, bits);
  if (!message) return false;
  const WPARAM state = keyState(bits, action != MouseAction::kRelease);
  return PostMessageW(target, message, state, MAKELPARAM(point.x, point.y)) != 0;
}

int32_t EditorWindow::childWindows() const {
  int32_t count = 0;
  for (HWND child = GetWindow(native->window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    ++count;
  return count;
}

bool EditorWindow::capture(Picture& picture, std::string& error) {
  Native& n = *native;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = n.width;
  info.bmiHeader.biHeight = -n.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(n.window);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool copied = false;
  if (memory && dib && bits) {
    HGDIOBJ old = SelectObject(memory, dib);
    // What the window shows, the plug-in's child window included.
    copied = BitBlt(memory, 0, 0, n.width, n.height, screen, 0, 0, SRCCOPY) != 0;
    GdiFlush();
    if (copied) {
      const uint32_t* words = static_cast<const uint32_t*>(bits);
      picture.width = n.width;
      picture.height = n.height;
      picture.pixels.assign(words, words + static_cast<size_t>(n.width) * n.height);
      for (uint32_t& p : picture.pixels) p &= 0x00ffffffu;
    }
    SelectObject(memory, old);
  }
  if (dib) DeleteObject(dib);
  if (memory) DeleteDC(memory);
  ReleaseDC(n.window, screen);
  if (!copied) error = "cannot read the window's pixels";
  return copied;
}
