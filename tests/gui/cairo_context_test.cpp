// What the Cairo context puts into pixels: the pixel conventions of lines and
// rectangles, antialiasing per draw mode, clipping, text and bitmap blending.
#include <gtest/gtest.h>

#include <cairo.h>

#include <set>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/x11cairo/cairo_context.h"
#include "platform/gui/x11cairo/cairo_fonts.h"
#include "tests/gui/far_outside_cases.h"

using namespace VSTGUI;

namespace {

struct Canvas : ::testing::Test {
  void SetUp() override {
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30);
    context = new CairoDrawContext(surface);
    context->fill(CRect(0, 0, 40, 30), CColor::make(0, 0, 0, 255));
  }
  void TearDown() override {
    context->forget();
    cairo_surface_destroy(surface);
  }
  // 0xRRGGBB at (x, y).
  uint32_t at(int x, int y) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x] &
           0xffffffu;
  }
  int litCount() {
    int n = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) n += at(x, y) != 0;
    return n;
  }
  std::set<uint32_t> colours() {
    std::set<uint32_t> out;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) out.insert(at(x, y));
    return out;
  }
  cairo_surface_t* surface;
  CairoDrawContext* context;
};

}  // namespace

TEST_F(Canvas, FilledRectangleCoversLeftTopToRightBottomExclusive) {
  context->setFillColor(CColor::make(255, 0, 0, 255));
  context->drawRect(CRect(2, 3, 5, 7), kDrawFilled);
  EXPECT_EQ(0xff0000u, at(2, 3));
  EXPECT_EQ(0xff0000u, at(4, 6));
  EXPECT_EQ(0u, at(5, 6));
  EXPECT_EQ(0u, at(4, 7));
  EXPECT_EQ(12, litCount());
}

TEST_F(Canvas, OutlineRunsAlongTheEdgePixels) {
  context->setFrameColor(CColor::make(0, 255, 0, 255));
  context->drawRect(CRect(10, 10, 15, 14), kDrawStroked);
  EXPECT_EQ(0x00ff00u, at(10, 10));
  EXPECT_EQ(0x00ff00u, at(14, 13));
  EXPECT_EQ(0u, at(12, 12));  // hollow
  EXPECT_EQ(0u, at(15, 13));
  EXPECT_EQ(14, litCount());
}

TEST_F(Canvas, LineLightsBothEndPixelsAndMovesThePen) {
  context->setFrameColor(CColor::make(255, 255, 255, 255));
  context->moveTo(CPoint(0, 0));
  context->lineTo(CPoint(39, 0));
  context->lineTo(CPoint(39, 29));
  EXPECT_EQ(0xffffffu, at(0, 0));
  EXPECT_EQ(0xffffffu, at(39, 0));
  EXPECT_EQ(0xffffffu, at(39, 29));
  EXPECT_EQ(0u, at(38, 1));
  EXPECT_EQ(40 + 29, litCount());
  EXPECT_EQ(CPoint(39, 29), context->getPenPosition());
}

TEST_F(Canvas, OnlyDrawModeThreeAntialiases) {
  context->setFrameColor(CColor::make(255, 255, 255, 255));
  for (int32_t mode : {0, 1, 2, 4}) {
    context->setDrawMode(mode);
    context->moveTo(CPoint(1, 1));
    context->lineTo(CPoint(30, 20));
  }
  EXPECT_EQ((std::set<uint32_t>{0u, 0xffffffu}), colours());
  context->setDrawMode(kAntialias);
  context->moveTo(CPoint(1, 25));
  context->lineTo(CPoint(30, 5));
  EXPECT_GT(colours().size(), 2u);  // grey edge pixels
}

TEST_F(Canvas, ClipRectangleBoundsDrawing) {
  context->setClipRect(CRect(5, 5, 10, 10));
  context->setFillColor(CColor::make(0, 0, 255, 255));
  context->drawRect(CRect(0, 0, 40, 30), kDrawFilled);
  EXPECT_EQ(25, litCount());
  EXPECT_EQ(0x0000ffu, at(5, 5));
  EXPECT_EQ(0u, at(10, 10));
}

TEST_F(Canvas, FilledRectangleFarOutsideDrawsItsVisiblePart) {
  int count = 0;
  const FarOutsideCase* cases = farOutsideCases(count);
  for (int i = 0; i < count; ++i) {
    context->fill(CRect(0, 0, 40, 30), CColor::make(0, 0, 0, 255));
    context->setFillColor(CColor::make(255, 0, 0, 255));
    context->drawRect(cases[i].rect, kDrawFilled);
    EXPECT_EQ(cases[i].lit, litCount()) << "case " << i;
  }
  context->drawRect(CRect(20, 10, 1e30, 12), kDrawFilled);
  EXPECT_EQ(0xff0000u, at(20, 10));
  EXPECT_EQ(0xff0000u, at(39, 11));
  EXPECT_EQ(0u, at(19, 10));
}

TEST_F(Canvas, FillAlphaBlendsOverWhatIsThere) {
  context->setFillColor(CColor::make(255, 255, 255, 128));
  context->drawRect(CRect(0, 0, 1, 1), kDrawFilled);
  EXPECT_NEAR(128, int(at(0, 0) & 0xff), 1);
  context->drawPoint(CPoint(3.7, 4.2), CColor::make(0, 255, 0, 255));
  EXPECT_EQ(0x00ff00u, at(3, 4));
  EXPECT_EQ(CColor::make(0, 0, 0, 255), context->getPoint(CPoint(3, 4)));  // never read back
}

TEST_F(Canvas, EllipseAndArcStayInsideTheirRectangle) {
  context->setFillColor(CColor::make(255, 0, 0, 255));
  context->drawEllipse(CRect(0, 0, 20, 20), kDrawFilled);
  EXPECT_EQ(0xff0000u, at(10, 10));
  EXPECT_EQ(0u, at(0, 0));
  EXPECT_EQ(0u, at(20, 10));
  // A quarter pie from 3 o'clock clockwise to 6 o'clock: the lower right quarter.
  context->setFillColor(CColor::make(0, 0, 255, 255));
  context->drawArc(CRect(20, 0, 40, 20), 0, 90, kDrawFilled);
  EXPECT_EQ(0x0000ffu, at(33, 13));
  EXPECT_EQ(0u, at(26, 6));
  EXPECT_EQ(0u, at(33, 6));
}

TEST_F(Canvas, TextIsMeasuredAndClippedToItsRectangle) {
  CFontDesc* font = new CFontDesc("Courier New", 0, 0);
  context->setFont(font, 11, 0);
  // Courier New's stand-ins are monospaced: six characters, six advances.
  const double one = context->getStringWidth("M");
  EXPECT_GT(one, 4);
  EXPECT_NEAR(6 * one, context->getStringWidth("L gain"), 0.01);
  EXPECT_EQ(0, context->getStringWidth(""));
  EXPECT_GT(context->getStringWidth("bad \xff byte"), 0);  // malformed UTF-8 still measures

  context->setFontColor(CColor::make(255, 255, 0, 255));
  context->drawString("WWWWWWWWWWWW", CRect(2, 2, 20, 16), false, kLeftText);
  EXPECT_GT(litCount(), 10);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      if (x < 2 || x >= 20 || y < 2 || y >= 16) {
        ASSERT_EQ(0u, at(x, y)) << x << "," << y;
      }
    }
  }
  context->drawStringUTF8("bad \xc3 text", CPoint(0, 28));  // must not stop later drawing
  context->setFillColor(CColor::make(255, 0, 0, 255));
  context->drawRect(CRect(39, 29, 40, 30), kDrawFilled);
  EXPECT_EQ(0xff0000u, at(39, 29));
  font->forget();
}

TEST_F(Canvas, BitmapDrawsFromItsOffsetWithKeyAndGlobalAlpha) {
  // 4 x 1: red, magenta (the default colour key), green, blue.
  const std::vector<uint32_t> pixels = {0xffff0000u, 0xffff00ffu, 0xff00ff00u, 0xff0000ffu};
  CBitmap bitmap(4, 1, pixels.data());
  bitmap.draw(context, CRect(10, 0, 12, 1), CPoint(2, 0));
  EXPECT_EQ(0x00ff00u, at(10, 0));
  EXPECT_EQ(0x0000ffu, at(11, 0));
  EXPECT_EQ(0u, at(12, 0));
  bitmap.drawTransparent(context, CRect(0, 1, 4, 2));
  EXPECT_EQ(0xff0000u, at(0, 1));
  EXPECT_EQ(0u, at(1, 1));
  bitmap.drawAlphaBlend(context, CRect(0, 2, 4, 3), CPoint(), 128);
  EXPECT_NEAR(128, int((at(0, 2) >> 16) & 0xff), 1);
}

TEST(CairoFonts, WindowsFacesResolveToInstalledStandIns) {
  EXPECT_EQ("Liberation Mono", resolveFontFamily("Courier New"));
  EXPECT_EQ(resolveFontFamily("Courier New"), resolveFontFamily("courier new"));
  EXPECT_FALSE(resolveFontFamily("verdana").empty());
  EXPECT_EQ("Liberation Sans", resolveFontFamily("no such face at all"));  // a plain sans face
}

TEST(CairoFonts, WellFormedUtf8KeepsGoodSequencesOnly) {
  EXPECT_EQ("abc", wellFormedUtf8("abc"));
  EXPECT_EQ("\xc3\xa9", wellFormedUtf8("\xc3\xa9"));
  EXPECT_EQ("?x", wellFormedUtf8("\xe9x"));          // Latin-1 byte
  EXPECT_EQ("??", wellFormedUtf8("\xc0\xaf"));       // overlong
  EXPECT_EQ("???", wellFormedUtf8("\xed\xa0\x80"));  // surrogate
  EXPECT_EQ("", wellFormedUtf8(nullptr));
}
