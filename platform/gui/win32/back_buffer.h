// The frame's back buffer: a 32-bit DIB section that the draw context writes
// straight into and GDI copies to the window as it is.
#pragma once

#include <windows.h>

#include "platform/gui/win32/pixels.h"

namespace VSTGUI {

class BackBuffer {
 public:
  BackBuffer(int32_t width, int32_t height);
  ~BackBuffer();
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  bool ready() const { return surface.pixels != nullptr; }
  PixelSurface& pixels() { return surface; }
  // Copies the box at (x, y) to the same place of `target`.
  void copyTo(HDC target, int32_t x, int32_t y, int32_t width, int32_t height) const;

 private:
  HDC memory = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  PixelSurface surface;
};

}  // namespace VSTGUI
