// Bitmap pixels held as a GDI+ bitmap of 32-bit ARGB, owned by the kit.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/gui/backend.h"
#include "platform/gui/win32/gdiplus_session.h"

namespace VSTGUI {

class GdiplusBitmap : public PlatformBitmap {
 public:
  explicit GdiplusBitmap(Gdiplus::GpBitmap* bitmap, int32_t width, int32_t height)
      : bitmap(bitmap), width(width), height(height), serial(nextSerial()) {}
  ~GdiplusBitmap() override { gdip::GdipDisposeImage(bitmap); }

  int32_t getWidth() const override { return width; }
  int32_t getHeight() const override { return height; }
  Gdiplus::GpBitmap* get() const { return bitmap; }
  // Tells this bitmap from every other made in the process, one freed before
  // it included (the draw cache keys its drawings by it).
  uint64_t getSerial() const { return serial; }

 private:
  Gdiplus::GpBitmap* bitmap;
  int32_t width;
  int32_t height;
  uint64_t serial;

  static uint64_t nextSerial() {
    static std::atomic<uint64_t> last{0};
    return ++last;
  }
};

}  // namespace VSTGUI
