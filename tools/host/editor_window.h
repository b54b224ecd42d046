// The host's own top-level window for a plug-in's editor, on the platform's
// window system (X11 on Linux, Win32 on Windows): its native handle goes to
// effEditOpen, mouse events are sent to the window under a point, and its
// pixels can be read back and saved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class MouseAction { kMove, kPress, kRelease };

// Mouse buttons and modifiers as the tool's --click takes them.
enum MouseBits : int32_t {
  kMouseLeft = 1,
  kMouseRight = 2,
  kMouseControl = 4,
  kMouseShift = 8,
  kMouseAlt = 16,
  kMouseMiddle = 64,
};

// Pixels row by row, 0x00RRGGBB.
struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

class EditorWindow {
 public:
  EditorWindow();
  ~EditorWindow();
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  // Makes and shows the window with a client area of width x height.
  bool open(int32_t width, int32_t height, std::string& error);
  // X11 Window id or HWND.
  void* handle() const;
  // Handles what the window system has pending for the host (and, on
  // Windows, for the plug-in's window, which lives on the same thread).
  void pump();
  // Sends a mouse event to the innermost window at (x, y) of the client area;
  // a move carries the buttons in bits as held.
  bool sendMouse(MouseAction action, int32_t x, int32_t y, int32_t bits);
  // How many windows the plug-in keeps directly in this one.
  int32_t childWindows() const;
  // Reads the client area as it is shown.
  bool capture(Picture& picture, std::string& error);

 private:
  struct Native;
  std::unique_ptr<Native> native;
};

bool savePng(const std::string& path, const Picture& picture, std::string& error);
