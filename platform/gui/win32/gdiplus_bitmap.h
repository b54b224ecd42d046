// Bitmap pixels held as a GDI+ bitmap of 32-bit ARGB, owned by the kit.
#pragma once

#include "platform/gui/backend.h"
#include "platform/gui/win32/gdiplus_session.h"

namespace VSTGUI {

class GdiplusBitmap : public PlatformBitmap {
 public:
  explicit GdiplusBitmap(Gdiplus::GpBitmap* bitmap, int32_t width, int32_t height)
      : bitmap(bitmap), width(width), height(height) {}
  ~GdiplusBitmap() override { gdip::GdipDisposeImage(bitmap); }

  int32_t getWidth() const override { return width; }
  int32_t getHeight() const override { return height; }
  Gdiplus::GpBitmap* get() const { return bitmap; }

 private:
  Gdiplus::GpBitmap* bitmap;
  int32_t width;
  int32_t height;
};

}  // namespace VSTGUI
