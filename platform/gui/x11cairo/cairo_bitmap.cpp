/*
 * Turns PNG data, files and raw pixel arrays into Cairo image surfaces and derives the variants
 * needed for drawing. The PNG routes end in one check that either wraps the loaded surface in a
 * bitmap or destroys it and returns null. A bitmap owns its surface and makes the opaque and
 * colour-keyed copies on first request, keeping them for later draws. Colours are compared and
 * made opaque in straight form, while storage stays premultiplied.
 */
#include "platform/gui/x11cairo/cairo_bitmap.h"

#include <cstdlib>
#include <cstring>

#include "resources/embedded_images.h"

namespace VSTGUI {

namespace {

struct PngSource {
  const unsigned char* data;
  size_t size;
  size_t position;
};

// Cairo calls this repeatedly while decoding. The position never passes the size, so the
// subtraction cannot wrap, and a request beyond the remaining bytes fails without copying
// anything.
cairo_status_t readPng(void* closure, unsigned char* out, unsigned int length) {
  PngSource* source = static_cast<PngSource*>(closure);
  if (length > source->size - source->position) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, source->data + source->position, length);
  source->position += length;
  return CAIRO_STATUS_SUCCESS;
}

CairoBitmap* adopt(cairo_surface_t* surface) {
  // Cairo reports a failed load through an error surface rather than null, so the status decides;
  // the rejected surface still has to be destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_image_surface_get_width(surface) <= 0 || cairo_image_surface_get_height(surface) <= 0) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return new CairoBitmap(surface);
}

// A copy of `source` with every pixel passed through `change` (premultiplied words).
template <typename Change>
cairo_surface_t* transformed(cairo_surface_t* source, Change change) {
  const int width = cairo_image_surface_get_width(source);
  const int height = cairo_image_surface_get_height(source);
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Pending drawing must reach memory before the pixels are read directly; the matching mark_dirty
  // tells Cairo that the copy was written behind its back.
  cairo_surface_flush(source);
  const unsigned char* from = cairo_image_surface_get_data(source);
  unsigned char* to = cairo_image_surface_get_data(copy);
  const int fromStride = cairo_image_surface_get_stride(source);
  const int toStride = cairo_image_surface_get_stride(copy);
  // Without an alpha channel, as in RGB24, the top byte is undefined, so it is forced to 255
  // before the change sees it.
  const bool sourceHasAlpha = cairo_image_surface_get_format(source) == CAIRO_FORMAT_ARGB32;
  for (int y = 0; y < height; ++y) {
    const uint32_t* in = reinterpret_cast<const uint32_t*>(from + y * fromStride);
    uint32_t* out = reinterpret_cast<uint32_t*>(to + y * toStride);
    for (int x = 0; x < width; ++x) out[x] = change(sourceHasAlpha ? in[x] : in[x] | 0xff000000u);
  }
  cairo_surface_mark_dirty(copy);
  return copy;
}

uint32_t unpremultiplied(uint32_t pixel) {
  const uint32_t a = pixel >> 24;
  if (a == 0 || a == 255) return pixel;
  uint32_t out = a << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t c = (pixel >> shift) & 0xffu;
    // Rounded division by alpha, capped at 255 for a channel larger than its alpha: 64 at alpha
    // 128 gives (16320 + 64) / 128 = 128.
    out |= ((c * 255 + a / 2) / a > 255 ? 255 : (c * 255 + a / 2) / a) << shift;
  }
  return out;
}

}  // namespace

CairoBitmap::CairoBitmap(cairo_surface_t* surface) : surface(surface) {}

CairoBitmap::~CairoBitmap() {
  cairo_surface_destroy(surface);
  if (opaque) cairo_surface_destroy(opaque);
  if (keyed) cairo_surface_destroy(keyed);
}

int32_t CairoBitmap::getWidth() const { return cairo_image_surface_get_width(surface); }
int32_t CairoBitmap::getHeight() const { return cairo_image_surface_get_height(surface); }

// The bitmap keeps ownership of the result. A keyed surface is destroyed when another key is asked
// for, so callers should not hold on to it.
cairo_surface_t* CairoBitmap::surfaceFor(BitmapBlend blend, bool noAlpha, CColor key) {
  if (blend == BitmapBlend::kTransparent) {
    if (!keyed || keyedColor != key) {
      if (keyed) cairo_surface_destroy(keyed);
      const uint32_t rgb = (uint32_t(key.red()) << 16) | (uint32_t(key.green()) << 8) | key.blue();
      keyed = transformed(surface, [rgb](uint32_t pixel) {
        // Alpha is left out of the colour match, so translucent pixels of the key colour are cut
        // too.
        return (unpremultiplied(pixel) & 0xffffffu) == rgb && (pixel >> 24) ? 0u : pixel;
      });
      keyedColor = key;
    }
    return keyed;
  }
  if (noAlpha && blend == BitmapBlend::kNormal) {
    if (!opaque)
      opaque = transformed(surface, [](uint32_t pixel) { return unpremultiplied(pixel) | 0xff000000u; });
    return opaque;
  }
  return surface;
}

CairoBitmap* decodePng(const unsigned char* data, size_t size) {
  if (!data || size == 0) return nullptr;
  PngSource source{data, size, 0};
  return adopt(cairo_image_surface_create_from_png_stream(readPng, &source));
}

PlatformBitmap* platformBitmapFromResource(const CResourceDescription& description) {
  int32_t number = description.id;
  if (description.type == CResourceDescription::kStringType) {
    // Names of the form "#12" stand for numbers, as they do on Windows; the
    // library's images carry numbers only.
    const char* name = description.name;
    if (!name || name[0] != '#' || name[1] == 0) return nullptr;
    char* end = nullptr;
    const long value = std::strtol(name + 1, &end, 10);
    // Trailing characters, as in "#12a", leave end short of the terminator. A number too large for
    // long comes back as its limit and fails the range test.
    if (*end != 0 || value < 0 || value > 0x7fff) return nullptr;
    number = static_cast<int32_t>(value);
  }
  size_t size = 0;
  const unsigned char* data = embeddedImageData(number, &size);
  return decodePng(data, size);
}

PlatformBitmap* platformBitmapFromFile(const char* path) {
  if (!path) return nullptr;
  return adopt(cairo_image_surface_create_from_png(path));
}

// Takes straight-alpha pixels in rows packed without padding, whereas the surface's rows are a
// byte stride apart.
PlatformBitmap* platformBitmapFromPixels(int32_t width, int32_t height, const uint32_t* argb) {
  if (width <= 0 || height <= 0 || !argb) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int32_t y = 0; y < height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t pixel = argb[size_t(y) * size_t(width) + size_t(x)];
      const uint32_t a = pixel >> 24;
      // Colours are scaled by alpha with rounding: 200 at alpha 128 gives (25600 + 127) / 255 =
      // 100.
      uint32_t out = a << 24;
      for (int shift = 0; shift < 24; shift += 8)
        out |= ((((pixel >> shift) & 0xffu) * a + 127) / 255) << shift;
      row[x] = out;
    }
  }
  cairo_surface_mark_dirty(surface);
  return new CairoBitmap(surface);
}

}  // namespace VSTGUI
