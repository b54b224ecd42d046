// PNG files through Cairo.
#include <cairo.h>

#include <cstring>

#include "tools/host/editor_window.h"

// Copies a picture into a Cairo image surface and has Cairo write it as a PNG. Rows are copied one
// by one because Cairo's stride may exceed four bytes per pixel, while the picture's rows follow
// each other without gaps. The surface is destroyed on each way out.
bool savePng(const std::string& path, const Picture& picture, std::string& error) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // Cairo returns an object even when creation fails, and it is still destroyed.
    cairo_surface_destroy(surface);
    error = "cannot make a picture of that size";
    return false;
  }
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Cairo's RGB24 is the same 0x00RRGGBB word per pixel.
  for (int32_t y = 0; y < picture.height; ++y)
    std::memcpy(data + static_cast<size_t>(y) * stride,
                picture.pixels.data() + static_cast<size_t>(y) * picture.width,
                static_cast<size_t>(picture.width) * 4);
  // Cairo must be told that its pixels were changed directly.
  cairo_surface_mark_dirty(surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}
