// The GDI+ context's draw cache hands back what a fresh drawing gives: for
// each pair of drawings that differ in one thing that decides their pixels,
// the second one drawn after the first (kept, two paints earlier, through the
// same cache) looks as it does through a cache of its own. And the store: what
// it keeps across whole and partial paints, and its cap.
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

// One paint through `cache` onto black pixels of its own; `whole` tells the
// cache whether it painted the whole frame.
std::vector<uint32_t> paint(DrawCache& cache, const Drawing& draw, bool whole = true) {
  std::vector<uint32_t> pixels(kWidth * kHeight, 0);
  PixelSurface surface;
  surface.pixels = pixels.data();
  surface.width = kWidth;
  surface.height = kHeight;
  GdiplusDrawContext* context = new GdiplusDrawContext(surface, cache);
  context->fill(CRect(0, 0, kWidth, kHeight), CColor::make(0, 0, 0, 255));
  draw(context);
  context->forget();
  cache.endPaint(whole);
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
             CRect clip = CRect(0, 0, kWidth, kHeight), bool antialias = true) {
  return [=](CDrawContext* c) {
    CFontDesc* font = new CFontDesc("Courier New", 0, 0);
    c->setFont(font, size, style);
    font->forget();
    c->setFontColor(color);
    c->setClipRect(clip);
    c->drawStringUTF8(string, CRect(1, 2, 39, 20), align, antialias);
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
    paint(shared, pair.first);  // seen again: kept
    EXPECT_EQ(0, differing(fresh, paint(shared, pair.second))) << pair.what;
    EXPECT_EQ(0, differing(fresh, paint(shared, pair.second))) << pair.what << ", from the cache";
  }
}

// A sequence of whole and partial paints: a drawing is kept once it is drawn
// in a second paint, paints of a part of the frame let nothing go, and what
// two whole paints in a row did not use goes. Each paint looks as it does
// fresh.
TEST(GdiplusDrawCache, KeepsWhatIsDrawnAgainAndAgesByWholePaints) {
  const Drawing x = line(CColor::make(255, 255, 255), 30);
  const Drawing y = square(CColor::make(0, 0, 255, 200));
  const struct {
    bool whole;
    bool drawsX, drawsY;
    bool drawsNew;  // a line that no paint drew before
    int repeat;
    size_t sprites;  // kept after the step
  } steps[] = {
      {true, true, false, false, 1, 0},    // seen once: drawn, not kept
      {true, true, false, false, 1, 1},    // seen again: kept
      {false, false, false, false, 20, 1}, // exposures elsewhere keep it
      {false, false, true, false, 1, 1},
      {false, false, true, false, 1, 2},   // kept from a partial paint too
      {true, true, true, true, 3, 2},      // what changes in every paint is never kept
      {true, true, false, false, 1, 2},    // y: used in the whole paint before
      {true, true, false, false, 1, 1},    // y: not used in two whole paints
      {false, false, false, false, 5, 1},
      {true, false, false, false, 1, 1},
      {true, false, false, false, 1, 0},
  };
  DrawCache cache;
  int newEnd = 0;
  for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i) {
    const auto& step = steps[i];
    for (int r = 0; r < step.repeat; ++r) {
      const CColor fresh = CColor::make(10 + newEnd++, 200, 100);
      const Drawing drawing = [&](CDrawContext* c) {
        if (step.drawsX) x(c);
        if (step.drawsY) y(c);
        if (step.drawsNew) line(fresh, 20)(c);
      };
      DrawCache alone;
      EXPECT_EQ(0, differing(paint(alone, drawing), paint(cache, drawing, step.whole)))
          << "step " << i;
    }
    EXPECT_EQ(step.sprites, cache.spriteCount()) << "step " << i;
  }
}

// What decides pixels on Windows but may not under Wine (whose GDI+ draws
// text and shapes alike either way) keeps drawings apart in the store.
TEST(GdiplusDrawCache, DrawModesMakeEntriesOfTheirOwn) {
  const CColor white = CColor::make(255, 255, 255);
  const Drawing aliasedLine = [=](CDrawContext* c) {
    c->setFrameColor(white);
    c->setDrawMode(kCopyMode);
    c->moveTo(CPoint(2, 3));
    c->lineTo(CPoint(30, 25));
  };
  const struct {
    const char* what;
    Drawing first, second;
  } pairs[] = {
      {"text antialiasing", text("L gain", white, 11, 0, kLeftText),
       text("L gain", white, 11, 0, kLeftText, CRect(0, 0, kWidth, kHeight), false)},
      {"line draw mode", line(white, 30), aliasedLine},
  };
  for (const auto& pair : pairs) {
    DrawCache cache;
    paint(cache, pair.first);
    paint(cache, pair.first);
    ASSERT_EQ(1u, cache.spriteCount()) << pair.what;
    const Drawing both = [&](CDrawContext* c) {
      pair.first(c);
      pair.second(c);
    };
    paint(cache, both);
    paint(cache, both);
    EXPECT_EQ(2u, cache.spriteCount()) << pair.what;
  }
}

// The cap: the least recently used sprite goes first, the bytes held never
// pass the cap, and a sprite larger than it is handed back but not kept.
TEST(GdiplusDrawCache, CapLetsTheLeastRecentlyUsedGoFirst) {
  auto sprite = [](int32_t width, uint32_t colour) {
    Sprite made;
    made.width = width;
    made.height = 1;
    made.pixels.assign(width, colour);
    return made;
  };
  DrawCache probe;
  probe.keepSprite("a", sprite(100, 1));
  const size_t each = probe.spriteBytes();
  ASSERT_GE(each, 400u);

  DrawCache cache(3 * each);  // room for three
  for (const char* key : {"a", "b", "c"}) cache.keepSprite(key, sprite(100, 1));
  EXPECT_EQ(3u, cache.spriteCount());
  ASSERT_NE(nullptr, cache.findSprite("a"));  // b is now the least recently used
  cache.keepSprite("d", sprite(100, 1));
  EXPECT_EQ(nullptr, cache.findSprite("b"));
  for (const char* key : {"a", "c", "d"}) EXPECT_NE(nullptr, cache.findSprite(key)) << key;
  EXPECT_LE(cache.spriteBytes(), 3 * each);

  // Kept anew under its key, a sprite's bytes count once.
  cache.keepSprite("a", sprite(100, 2));
  EXPECT_EQ(3u, cache.spriteCount());
  EXPECT_EQ(3 * each, cache.spriteBytes());
  EXPECT_EQ(2u, cache.findSprite("a")->pixels[0]);

  const Sprite& big = cache.keepSprite("big", sprite(1000, 3));
  EXPECT_EQ(1000, big.width);
  EXPECT_EQ(3u, big.pixels[999]);
  EXPECT_EQ(nullptr, cache.findSprite("big"));
  EXPECT_EQ(3u, cache.spriteCount()) << "nothing let go for it";
  EXPECT_LE(cache.spriteBytes(), 3 * each);

  // Smaller ones make room by as many as they need.
  cache.keepSprite("wide", sprite(200, 4));
  EXPECT_LE(cache.spriteBytes(), 3 * each);
  EXPECT_NE(nullptr, cache.findSprite("wide"));
  EXPECT_EQ(2u, cache.spriteCount());
}
