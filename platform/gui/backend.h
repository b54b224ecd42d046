// What each drawing back end supplies to the shared kit. Exactly one back end
// is linked into a build; the shared code reaches it only through these.
#pragma once

#include <cstdint>

#include "platform/gui/geometry.h"

namespace VSTGUI {

class CFontDesc;
class CFrame;
class CResourceDescription;

// Decoded pixels of one bitmap, in the back end's own form.
class PlatformBitmap {
 public:
  virtual ~PlatformBitmap() = default;
  virtual int32_t getWidth() const = 0;
  virtual int32_t getHeight() const = 0;
};

// The native window of a frame: it shows the frame's back buffer and turns the
// window system's events into the frame's mouse dispatch and repaints.
class PlatformFrame {
 public:
  virtual ~PlatformFrame() = default;
  // Tells the window system that an area needs painting.
  virtual void invalidate(const CRect& area) = 0;
  // Reads pending events and paints what is invalid.
  virtual void idle() = 0;
  // The native handle (X11 Window id or HWND).
  virtual void* getNativeHandle() const = 0;
};

// Advance width of `utf8` drawn in `font`; -1 when no usable font is found.
CCoord platformStringWidth(const CFontDesc& font, const char* utf8);

// Each answers null on failure.
PlatformFrame* platformCreateFrame(CFrame& frame, void* parentWindow);
PlatformBitmap* platformBitmapFromResource(const CResourceDescription& description);
PlatformBitmap* platformBitmapFromFile(const char* path);
// `argb`: width * height pixels, row by row, 0xAARRGGBB, not premultiplied.
PlatformBitmap* platformBitmapFromPixels(int32_t width, int32_t height, const uint32_t* argb);

}  // namespace VSTGUI
