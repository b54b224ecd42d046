// What the GDI+ context puts into pixels: the same pixel conventions as the
// Cairo back end for rectangles, lines, clipping, blending, text and bitmaps.
#include <set>
#include <vector>

#include "platform/gui/bitmap.h"
#include "tests/gui/far_outside_cases.h"
#include "tests/gui/gdiplus_canvas.h"

using namespace VSTGUI;

using GdiplusContext = GdiplusCanvas;

TEST_F(GdiplusContext, FilledRectangleCoversLeftTopToRightBottomExclusive) {
  context->setFillColor(CColor::make(255, 0, 0, 255));
  context->drawRect(CRect(2, 3, 5, 7), kDrawFilled);
  EXPECT_EQ(0xff0000u, at(2, 3));
  EXPECT_EQ(0xff0000u, at(4, 6));
  EXPECT_EQ(0u, at(5, 6));
  EXPECT_EQ(0u, at(4, 7));
  EXPECT_EQ(12, litCount());
}

TEST_F(GdiplusContext, FilledRectangleFarOutsideDrawsItsVisiblePart) {
  int count = 0;
  const FarOutsideCase* cases = farOutsideCases(count);
  for (int i = 0; i < count; ++i) {
    context->fill(CRect(0, 0, kWidth, kHeight), CColor::make(0, 0, 0, 255));
    context->setFillColor(CColor::make(255, 0, 0, 255));
    context->drawRect(cases[i].rect, kDrawFilled);
    EXPECT_EQ(cases[i].lit, litCount()) << "case " << i;
  }
}

TEST_F(GdiplusContext, OutlineAndLinesRunThroughTheirEndPixels) {
  context->setFrameColor(CColor::make(0, 255, 0, 255));
  context->drawRect(CRect(10, 10, 15, 14), kDrawStroked);
  EXPECT_EQ(0x00ff00u, at(10, 10));
  EXPECT_EQ(0x00ff00u, at(14, 13));
  EXPECT_EQ(0u, at(12, 12));  // hollow
  EXPECT_EQ(0u, at(15, 13));
  EXPECT_EQ(14, litCount());

  context->setFrameColor(CColor::make(255, 255, 255, 255));
  context->moveTo(CPoint(0, 0));
  context->lineTo(CPoint(39, 0));
  context->lineTo(CPoint(39, 29));
  EXPECT_EQ(0xffffffu, at(0, 0));
  EXPECT_EQ(0xffffffu, at(39, 0));
  EXPECT_EQ(0xffffffu, at(39, 29));
  EXPECT_EQ(14 + 40 + 29, litCount());
  EXPECT_EQ(CPoint(39, 29), context->getPenPosition());
}

TEST_F(GdiplusContext, ClipRectangleBoundsDrawingAndAlphaBlends) {
  context->setClipRect(CRect(5, 5, 10, 10));
  context->setFillColor(CColor::make(0, 0, 255, 255));
  context->drawRect(CRect(0, 0, 40, 30), kDrawFilled);
  EXPECT_EQ(25, litCount());
  EXPECT_EQ(0x0000ffu, at(5, 5));
  EXPECT_EQ(0u, at(10, 10));

  context->setClipRect(CRect(0, 0, 40, 30));
  context->setFillColor(CColor::make(255, 255, 255, 128));
  context->drawRect(CRect(0, 0, 1, 1), kDrawFilled);
  EXPECT_NEAR(128, int(at(0, 0) & 0xff), 1);
  context->drawPoint(CPoint(3.7, 4.2), CColor::make(0, 255, 0, 255));
  EXPECT_EQ(0x00ff00u, at(3, 4));
}

TEST_F(GdiplusContext, TextIsMeasuredAndClippedToItsRectangle) {
  CFontDesc* font = new CFontDesc("Courier New", 0, 0);
  context->setFont(font, 11, 0);
  const double one = context->getStringWidth("M");
  EXPECT_GT(one, 4);
  EXPECT_NEAR(6 * one, context->getStringWidth("L gain"), 0.5);  // a monospaced face or stand-in
  EXPECT_EQ(0, context->getStringWidth(""));
  EXPECT_GT(context->getStringWidth("bad \xff byte"), 0);  // malformed UTF-8 still measures

  context->setFontColor(CColor::make(255, 255, 0, 255));
  context->drawString("WWWWWWWWWWWW", CRect(2, 2, 20, 16), false, kLeftText);
  EXPECT_GT(litCount(), 10);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (x < 2 || x >= 20 || y < 2 || y >= 16) {
        ASSERT_EQ(0u, at(x, y)) << x << "," << y;
      }
    }
  }
  font->forget();
}

TEST_F(GdiplusContext, BitmapDrawsFromItsOffsetWithKeyAndGlobalAlpha) {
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
