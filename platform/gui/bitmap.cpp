/*
 * Makes bitmaps from resources, files or raw pixels through the linked back end, and hands each
 * draw to the context with a blend mode. A bitmap whose pixels could not be made still exists,
 * measures 0 x 0 and draws nothing; only the file route answers null instead.
 */
#include "platform/gui/bitmap.h"

#include "platform/gui/draw_context.h"

namespace VSTGUI {

CBitmap::CBitmap(const CResourceDescription& description)
    : pixels(platformBitmapFromResource(description)) {}

// A width or height of 0 or less, or a null array, never reaches the back end.
CBitmap::CBitmap(int32_t width, int32_t height, const uint32_t* argb)
    : pixels(width > 0 && height > 0 && argb ? platformBitmapFromPixels(width, height, argb)
                                             : nullptr) {}

// Takes over the decoded pixels, which are deleted with the bitmap.
CBitmap::CBitmap(PlatformBitmap* pixels) : pixels(pixels) {}

CBitmap* CBitmap::createFromFile(const char* path) {
  if (!path) return nullptr;
  PlatformBitmap* decoded = platformBitmapFromFile(path);
  return decoded ? new CBitmap(decoded) : nullptr;
}

CBitmap::~CBitmap() = default;

CCoord CBitmap::getWidth() const { return pixels ? pixels->getWidth() : 0; }
CCoord CBitmap::getHeight() const { return pixels ? pixels->getHeight() : 0; }

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset) {
  if (context && pixels) context->drawBitmap(*this, rect, offset, BitmapBlend::kNormal, 255);
}

void CBitmap::drawAlphaBlend(CDrawContext* context, const CRect& rect, const CPoint& offset,
                             uint8_t alpha) {
  if (context && pixels) context->drawBitmap(*this, rect, offset, BitmapBlend::kAlphaBlend, alpha);
}

void CBitmap::drawTransparent(CDrawContext* context, const CRect& rect, const CPoint& offset) {
  if (context && pixels) context->drawBitmap(*this, rect, offset, BitmapBlend::kTransparent, 255);
}

}  // namespace VSTGUI
