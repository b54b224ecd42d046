// Transparent pixels that GDI+ draws each drawing onto before it is laid over
// the back buffer or kept as a sprite. The layer is made once and cleared
// after each use, so a drawing costs GDI+'s work and the pixels it covers, not
// a bitmap of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gui/geometry.h"
#include "platform/gui/win32/gdiplus_session.h"
#include "platform/gui/win32/pixels.h"

namespace VSTGUI {

class DrawLayer {
 public:
  DrawLayer() = default;
  ~DrawLayer();
  DrawLayer(const DrawLayer&) = delete;
  DrawLayer& operator=(const DrawLayer&) = delete;

  // What `draw` makes on the layer's top left `width` x `height` pixels,
  // clipped to `clip` (in those pixels); false when GDI+ cannot draw.
  bool draw(int32_t width, int32_t height, const CRect& clip,
            const std::function<void(Gdiplus::GpGraphics*)>& draw);
  // The last drawing laid over `surface`, its box's top left at (x, y).
  void blendOnto(PixelSurface& surface, int32_t x, int32_t y);
  // The last drawing as a sprite, trimmed to what it lit.
  Sprite takeSprite();

 private:
  bool fits(int32_t width, int32_t height);
  void release();

  std::vector<uint32_t> pixels;
  int32_t stride = 0;  // pixels in a row
  int32_t rows = 0;
  Gdiplus::GpBitmap* bitmap = nullptr;  // over `pixels`
  Gdiplus::GpGraphics* graphics = nullptr;  // on `bitmap`
  int32_t drawnWidth = 0;
  int32_t drawnHeight = 0;
};

}  // namespace VSTGUI
