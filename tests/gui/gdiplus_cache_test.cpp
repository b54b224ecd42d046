// The GDI+ context's draw cache hands back what a fresh drawing gives: for
// each pair of drawings that differ in one thing that decides their pixels,
// the second one drawn after the first (a paint earlier, through the same
// cache) looks as it does through a cache of its own.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/win32/draw_cache.h"
#include "platform/gui/win32/gdiplus_context.h"

using namespace VSTGUI;

namespace {

const int kWidth = 40;
const int kHeight = 30;
using Drawing = std::function<void(CDrawContext*)>;

// One paint through `cache` onto black pixels of its own.
std::vector<uint32_t> paint(DrawCache& cache, const Drawing& draw) {
  std::vector<uint32_t> pixels(kWidth * kHeight, 0);
  PixelSurface surface;
  surface.pixels = pixels.data();
  surface.width = kWidth;
  surface.height = kHeight;
  GdiplusDrawContext* context = new GdiplusDrawContext(surface, cache);
  context->fill(CRect(0, 0, kWidth, kHeight), CColor::make(0, 0, 0, 255));
  draw(context);
  context->forget();
  cache.endPaint();
  return pixels;
}

// (Wine's GDI+ draws shapes without antialiasing, so the draw mode makes no
// pair here.)
Drawing line(CColor color, CCoord endX) {
  return [=](CDrawContext* c) {
    c->setFrameColor(color);
    c->setDrawMode(kAntialias);
    c->moveTo(CPoint(2, 3));
    c->lineTo(CPoint(endX, 25));
  };
}

Drawing text(const char* string, CColor color, CCoord size, int32_t style, int32_t align,
             CRect clip = CRect(0, 0, kWidth, kHeight)) {
  return [=](CDrawContext* c) {
    CFontDesc* font = new CFontDesc("Courier New", 0, 0);
    c->setFont(font, size, style);
    font->forget();
    c->setFontColor(color);
    c->setClipRect(clip);
    c->drawString(string, CRect(1, 2, 39, 20), false, align);
  };
}

Drawing square(CColor color) {
  return [=](CDrawContext* c) {
    c->setFillColor(color);
    c->setDrawMode(kAntialias);
    c->drawRect(CRect(4.5, 4, 20, 20), kDrawFilled);
  };
}

// 3 x 1 images: red, magenta (the default colour key), translucent green.
const uint32_t kImage[] = {0xffff0000u, 0xffff00ffu, 0x8000ff00u};
const uint32_t kOtherImage[] = {0xff0000ffu, 0xffff00ffu, 0x8000ff00u};

Drawing image(const uint32_t* argb, BitmapBlend blend, uint8_t alpha, bool noAlpha = false,
              CColor key = CColor::make(255, 0, 255)) {
  return [=](CDrawContext* c) {
    CBitmap bitmap(3, 1, argb);
    bitmap.setNoAlpha(noAlpha);
    bitmap.setTransparentColor(key);
    const CRect where(5, 5, 8, 6);
    if (blend == BitmapBlend::kAlphaBlend)
      bitmap.drawAlphaBlend(c, where, CPoint(), alpha);
    else if (blend == BitmapBlend::kTransparent)
      bitmap.drawTransparent(c, where);
    else
      bitmap.draw(c, where);
  };
}

int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

}  // namespace

TEST(GdiplusDrawCache, EachDrawingLooksAsItDoesFresh) {
  const CColor white = CColor::make(255, 255, 255), yellow = CColor::make(255, 255, 0);
  const struct {
    const char* what;
    Drawing first, second;
  } pairs[] = {
      {"line colour", line(white, 30), line(yellow, 30)},
      {"line end", line(white, 30), line(white, 31)},
      {"text", text("L gain", white, 11, 0, kLeftText), text("R gain", white, 11, 0, kLeftText)},
      {"text opacity", text("L gain", white, 11, 0, kLeftText),
       text("L gain", CColor::make(255, 255, 255, 80), 11, 0, kLeftText)},
      {"font size", text("L gain", white, 11, 0, kLeftText), text("L gain", white, 13, 0, kLeftText)},
      {"font style", text("L gain", white, 11, 0, kLeftText),
       text("L gain", white, 11, kBoldFace, kLeftText)},
      {"alignment", text("L gain", white, 11, 0, kLeftText), text("L gain", white, 11, 0, kRightText)},
      {"clip within the text", text("L gain", white, 11, 0, kLeftText, CRect(0, 0, 14, 30)),
       text("L gain", white, 11, 0, kLeftText, CRect(0, 0, 20, 30))},
      {"fill colour", square(CColor::make(0, 0, 255, 200)),
       square(CColor::make(0, 255, 0, 200))},
      {"image", image(kImage, BitmapBlend::kNormal, 255), image(kOtherImage, BitmapBlend::kNormal, 255)},
      {"image alpha", image(kImage, BitmapBlend::kAlphaBlend, 200),
       image(kImage, BitmapBlend::kAlphaBlend, 60)},
      {"image blend", image(kImage, BitmapBlend::kNormal, 255),
       image(kImage, BitmapBlend::kTransparent, 255)},
      {"image colour key", image(kImage, BitmapBlend::kTransparent, 255),
       image(kImage, BitmapBlend::kTransparent, 255, false, CColor::make(255, 0, 0))},
      {"image without alpha", image(kImage, BitmapBlend::kNormal, 255),
       image(kImage, BitmapBlend::kNormal, 255, true)},
  };
  for (const auto& pair : pairs) {
    DrawCache alone, otherAlone, shared;
    const std::vector<uint32_t> fresh = paint(alone, pair.second);
    ASSERT_GT(differing(paint(otherAlone, pair.first), fresh), 0) << pair.what << ": alike";
    paint(shared, pair.first);
    EXPECT_EQ(0, differing(fresh, paint(shared, pair.second))) << pair.what;
    EXPECT_EQ(0, differing(fresh, paint(shared, pair.second))) << pair.what << ", from the cache";
  }
}
