// Bitmap pixels held as a Cairo image surface (32-bit, premultiplied alpha).
#pragma once

#include <cairo.h>

#include "platform/gui/backend.h"
#include "platform/gui/bitmap.h"

namespace VSTGUI {

class CairoBitmap : public PlatformBitmap {
 public:
  // Takes over `surface`, which must be an image surface that loaded.
  explicit CairoBitmap(cairo_surface_t* surface);
  ~CairoBitmap() override;

  int32_t getWidth() const override;
  int32_t getHeight() const override;

  // The surface to paint for the given way of drawing: the image itself, an
  // opaque copy (no-alpha flag) or a copy with the colour key cut out.
  cairo_surface_t* surfaceFor(BitmapBlend blend, bool noAlpha, CColor key);

 private:
  cairo_surface_t* surface;
  cairo_surface_t* opaque = nullptr;
  cairo_surface_t* keyed = nullptr;
  CColor keyedColor;
};

// Decodes PNG bytes; null when they are not a PNG that Cairo can read.
CairoBitmap* decodePng(const unsigned char* data, size_t size);

}  // namespace VSTGUI
