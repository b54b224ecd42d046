/*
 * GDI+ draws into memory that `pixels` owns, so the result can be read without locking a bitmap.
 * draw() notes the size of the box drawn, and blendOnto() or takeSprite() then uses that box up
 * and resets the size. One of them should follow each successful draw, because draw() itself does
 * not clear what an earlier drawing left.
 */
#include "platform/gui/win32/draw_layer.h"

#include <algorithm>
#include <cstring>

namespace VSTGUI {

namespace {
float f(CCoord value) { return static_cast<float>(value); }
}  // namespace

DrawLayer::~DrawLayer() { release(); }

void DrawLayer::release() {
  // The graphics draws on the bitmap, and the bitmap on `pixels`, so they end in that order and
  // before the memory is reassigned.
  if (graphics) gdip::GdipDeleteGraphics(graphics);
  if (bitmap) gdip::GdipDisposeImage(bitmap);
  graphics = nullptr;
  bitmap = nullptr;
}

bool DrawLayer::fits(int32_t width, int32_t height) {
  if (graphics && width <= stride && height <= rows) return true;
  release();
  // Grows to the largest box asked for: the surface, after the first whole paint.
  stride = std::max(width, stride);
  // Neither side shrinks: a 300x20 layer asked for 100x50 becomes 300x50.
  rows = std::max(height, rows);
  pixels.assign(static_cast<size_t>(stride) * rows, 0);
  // `stride` counts pixels and GDI+ wants bytes, so 300 is passed as 1200.
  if (gdip::GdipCreateBitmapFromScan0(stride, rows, stride * 4, PixelFormat32bppPARGB,
                                      reinterpret_cast<BYTE*>(pixels.data()),
                                      &bitmap) != Gdiplus::Ok) {
    bitmap = nullptr;
    return false;
  }
  if (gdip::GdipGetImageGraphicsContext(bitmap, &graphics) != Gdiplus::Ok) graphics = nullptr;
  return graphics != nullptr;
}

bool DrawLayer::draw(int32_t width, int32_t height, const CRect& clip,
                     const std::function<void(Gdiplus::GpGraphics*)>& draw) {
  // Reset first, so that after a failed draw there is no old box left to blend or take.
  drawnWidth = drawnHeight = 0;
  if (width <= 0 || height <= 0 || !gdiplusReady() || !fits(width, height)) return false;
  // Each drawing starts from the graphics' first state: no setting of one
  // carries to the next.
  Gdiplus::GraphicsState fresh = 0;
  if (gdip::GdipSaveGraphics(graphics, &fresh) != Gdiplus::Ok) return false;
  gdip::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeNone);
  gdip::GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeNearestNeighbor);
  gdip::GdipSetCompositingMode(graphics, Gdiplus::CompositingModeSourceOver);
  CRect box = clip;
  // The layer may be larger than this box, and only the box is taken and cleared afterwards. Ink
  // outside it would stay and show up in a later drawing.
  box.bound(CRect(0, 0, width, height));
  gdip::GdipSetClipRect(graphics, f(box.left), f(box.top), f(box.getWidth()), f(box.getHeight()),
                        Gdiplus::CombineModeReplace);
  draw(graphics);
  gdip::GdipRestoreGraphics(graphics, fresh);
  drawnWidth = width;
  drawnHeight = height;
  return true;
}

void DrawLayer::blendOnto(PixelSurface& surface, int32_t x, int32_t y) {
  blendAndClear(surface, x, y, pixels.data(), stride, drawnWidth, drawnHeight);
  drawnWidth = drawnHeight = 0;
}

Sprite DrawLayer::takeSprite() {
  Sprite sprite;
  sprite.width = drawnWidth;
  sprite.height = drawnHeight;
  sprite.pixels.resize(static_cast<size_t>(drawnWidth) * drawnHeight);
  for (int32_t y = 0; y < drawnHeight; ++y) {
    // Rows lie `stride` apart in the layer but are packed in the sprite: with stride 300 and width
    // 100, row 2 starts at pixel 600 here and at 200 there.
    uint32_t* row = pixels.data() + static_cast<size_t>(y) * stride;
    std::memcpy(sprite.pixels.data() + static_cast<size_t>(y) * drawnWidth, row,
                static_cast<size_t>(drawnWidth) * sizeof(uint32_t));
    // Zeroes the row once copied, so that the next drawing starts on transparent pixels.
    std::memset(row, 0, static_cast<size_t>(drawnWidth) * sizeof(uint32_t));
  }
  drawnWidth = drawnHeight = 0;
  trimSprite(sprite);
  return sprite;
}

}  // namespace VSTGUI
