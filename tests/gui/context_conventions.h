// The pixel conventions that every drawing back end keeps, as one typed suite:
// rectangles (those reaching far outside too), outlines and lines,
// antialiasing per draw mode, clipping, blending, ellipses and arcs, text and
// bitmaps. A back end's test instantiates it with its canvas: a fixture of
// kWidth x kHeight pixels cleared to opaque black, with `context` drawing on
// it, `at(x, y)` answering 0xRRGGBB, and `linesCanBeAntialiased()` telling
// whether its graphics library can.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "tests/gui/far_outside_cases.h"

// The canvas is a template parameter, so its members are reached through this-> or Canvas:: here
// and through this-> or TypeParam:: in the tests.
template <class Canvas>
class ContextConventions : public Canvas {
 protected:
  // Counts the pixels that are not black. Drawing in black therefore goes unnoticed, and the tests
  // use other colours.
  int litCount() {
    int n = 0;
    for (int y = 0; y < Canvas::kHeight; ++y)
      for (int x = 0; x < Canvas::kWidth; ++x) n += this->at(x, y) != 0;
    return n;
  }
  std::set<uint32_t> colours() {
    std::set<uint32_t> out;
    for (int y = 0; y < Canvas::kHeight; ++y)
      for (int x = 0; x < Canvas::kWidth; ++x) out.insert(this->at(x, y));
    return out;
  }
};

TYPED_TEST_SUITE_P(ContextConventions);

using VSTGUI::CColor;
using VSTGUI::CPoint;
using VSTGUI::CRect;

TYPED_TEST_P(ContextConventions, FilledRectangleCoversLeftTopToRightBottomExclusive) {
  this->context->setFillColor(CColor::make(255, 0, 0, 255));
  // Columns 2 to 4 and rows 3 to 6 are covered: 3 * 4 = 12 pixels.
  this->context->drawRect(CRect(2, 3, 5, 7), VSTGUI::kDrawFilled);
  EXPECT_EQ(0xff0000u, this->at(2, 3));
  EXPECT_EQ(0xff0000u, this->at(4, 6));
  EXPECT_EQ(0u, this->at(5, 6));
  EXPECT_EQ(0u, this->at(4, 7));
  EXPECT_EQ(12, this->litCount());
}

TYPED_TEST_P(ContextConventions, OutlineRunsAlongTheEdgePixels) {
  this->context->setFrameColor(CColor::make(0, 255, 0, 255));
  // The outline runs through columns 10 and 14 and rows 10 and 13, inside the exclusive right and
  // bottom edges: 5 * 4 pixels less the 3 * 2 hollow ones make 14.
  this->context->drawRect(CRect(10, 10, 15, 14), VSTGUI::kDrawStroked);
  EXPECT_EQ(0x00ff00u, this->at(10, 10));
  EXPECT_EQ(0x00ff00u, this->at(14, 13));
  EXPECT_EQ(0u, this->at(12, 12));  // hollow
  EXPECT_EQ(0u, this->at(15, 13));
  EXPECT_EQ(14, this->litCount());
}

TYPED_TEST_P(ContextConventions, LineLightsBothEndPixelsAndMovesThePen) {
  this->context->setFrameColor(CColor::make(255, 255, 255, 255));
  this->context->moveTo(CPoint(0, 0));
  this->context->lineTo(CPoint(39, 0));
  // Starts at the pen position the first line left. The corner (39, 0) belongs to both lines, so
  // this one adds 29 pixels to the first one's 40.
  this->context->lineTo(CPoint(39, 29));
  EXPECT_EQ(0xffffffu, this->at(0, 0));
  EXPECT_EQ(0xffffffu, this->at(39, 0));
  EXPECT_EQ(0xffffffu, this->at(39, 29));
  EXPECT_EQ(0u, this->at(38, 1));
  EXPECT_EQ(40 + 29, this->litCount());
  EXPECT_EQ(CPoint(39, 29), this->context->getPenPosition());
}

TYPED_TEST_P(ContextConventions, OnlyDrawModeThreeAntialiases) {
  this->context->setFrameColor(CColor::make(255, 255, 255, 255));
  // The modes draw the same slanted line over each other, so a grey pixel from any one of them
  // would remain in the set of colours.
  for (int32_t mode : {0, 1, 2, 4}) {
    this->context->setDrawMode(mode);
    this->context->moveTo(CPoint(1, 1));
    this->context->lineTo(CPoint(30, 20));
  }
  EXPECT_EQ((std::set<uint32_t>{0u, 0xffffffu}), this->colours());
  // The skip comes after the check of the other modes, so a library without antialiasing still has
  // to pass that part.
  if (!TypeParam::linesCanBeAntialiased())
    GTEST_SKIP() << "this graphics library draws no antialiased lines";
  this->context->setDrawMode(VSTGUI::kAntialias);
  // A slanted line on a fresh path: a horizontal or vertical one might show no grey pixels even
  // with antialiasing.
  this->context->moveTo(CPoint(1, 25));
  this->context->lineTo(CPoint(30, 5));
  EXPECT_GT(this->colours().size(), 2u);  // grey edge pixels
}

TYPED_TEST_P(ContextConventions, ClipRectangleBoundsDrawing) {
  this->context->setClipRect(CRect(5, 5, 10, 10));
  this->context->setFillColor(CColor::make(0, 0, 255, 255));
  // The rectangle covers the whole canvas, so the 5 * 5 lit pixels are due to the clip alone,
  // whose right and bottom edges are exclusive too.
  this->context->drawRect(CRect(0, 0, 40, 30), VSTGUI::kDrawFilled);
  EXPECT_EQ(25, this->litCount());
  EXPECT_EQ(0x0000ffu, this->at(5, 5));
  EXPECT_EQ(0u, this->at(10, 10));
}

TYPED_TEST_P(ContextConventions, FilledRectangleFarOutsideDrawsItsVisiblePart) {
  int count = 0;
  const FarOutsideCase* cases = farOutsideCases(count);
  for (int i = 0; i < count; ++i) {
    // Cleared before every case, because litCount() looks at the whole canvas.
    this->context->fill(CRect(0, 0, TypeParam::kWidth, TypeParam::kHeight),
                        CColor::make(0, 0, 0, 255));
    this->context->setFillColor(CColor::make(255, 0, 0, 255));
    this->context->drawRect(cases[i].rect, VSTGUI::kDrawFilled);
    EXPECT_EQ(cases[i].lit, this->litCount()) << "case " << i;
  }
  // The right edge is far beyond the range of an int, so it has to be limited before any
  // conversion to pixels. The canvas is not cleared first: the last case must leave (19, 10) black
  // for the check below.
  this->context->drawRect(CRect(20, 10, 1e30, 12), VSTGUI::kDrawFilled);
  EXPECT_EQ(0xff0000u, this->at(20, 10));
  EXPECT_EQ(0xff0000u, this->at(39, 11));
  EXPECT_EQ(0u, this->at(19, 10));
}

TYPED_TEST_P(ContextConventions, FillAlphaBlendsOverWhatIsThere) {
  this->context->setFillColor(CColor::make(255, 255, 255, 128));
  this->context->drawRect(CRect(0, 0, 1, 1), VSTGUI::kDrawFilled);
  // White at alpha 128 over black gives 255 * 128 / 255 = 128; the tolerance allows for a back
  // end's rounding.
  EXPECT_NEAR(128, int(this->at(0, 0) & 0xff), 1);
  // Coordinates are cut down to the pixel that contains them: 3.7 belongs to column 3, where
  // rounding would give 4.
  this->context->drawPoint(CPoint(3.7, 4.2), CColor::make(0, 255, 0, 255));
  EXPECT_EQ(0x00ff00u, this->at(3, 4));
  // Never read back.
  EXPECT_EQ(CColor::make(0, 0, 0, 255), this->context->getPoint(CPoint(3, 4)));
}

TYPED_TEST_P(ContextConventions, EllipseAndArcStayInsideTheirRectangle) {
  this->context->setFillColor(CColor::make(255, 0, 0, 255));
  // The centre is (10, 10) with radius 10. The corner pixel lies about 13 away and stays black, as
  // does column 20 just past the edge.
  this->context->drawEllipse(CRect(0, 0, 20, 20), VSTGUI::kDrawFilled);
  EXPECT_EQ(0xff0000u, this->at(10, 10));
  EXPECT_EQ(0u, this->at(0, 0));
  EXPECT_EQ(0u, this->at(20, 10));
  // A quarter pie from 3 o'clock clockwise to 6 o'clock: the lower right quarter.
  this->context->setFillColor(CColor::make(0, 0, 255, 255));
  // The centre is (30, 10). The three points checked lie in the lower right, upper left and upper
  // right quarters, so a wrong direction or starting angle would light one that must stay black.
  this->context->drawArc(CRect(20, 0, 40, 20), 0, 90, VSTGUI::kDrawFilled);
  EXPECT_EQ(0x0000ffu, this->at(33, 13));
  EXPECT_EQ(0u, this->at(26, 6));
  EXPECT_EQ(0u, this->at(33, 6));
}

// Angles far apart or not finite: each call ends, at most a whole turn is
// drawn (from 0 to 1e30 among them), and angles that are not numbers draw
// nothing.
TYPED_TEST_P(ContextConventions, ArcsWithAnglesOutOfRangeEnd) {
  const float huge = 1e30f, inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  this->context->setFillColor(CColor::make(255, 0, 0, 255));
  // Thirty combinations. A loop stepping through the angle might not end here, since adding a
  // small step to 1e30 leaves it unchanged. The pixel check afterwards shows that a drawable arc
  // among them was filled.
  for (float start : {huge, -huge, inf, -inf, nan, 0.0f})
    for (float end : {huge, -huge, inf, nan, 0.0f})
      this->context->drawArc(CRect(0, 0, 20, 20), start, end, VSTGUI::kDrawFilled);
  EXPECT_EQ(0xff0000u, this->at(10, 10));
}

TYPED_TEST_P(ContextConventions, TextIsMeasuredAndClippedToItsRectangle) {
  // The test holds its own reference to the font and gives it back at the end, after the last
  // drawing that may use it.
  VSTGUI::CFontDesc* font = new VSTGUI::CFontDesc("Courier New", 0, 0);
  this->context->setFont(font, 11, 0);
  // Courier New and its stand-ins are monospaced: six characters, six advances.
  const double one = this->context->getStringWidth("M");
  EXPECT_GT(one, 4);
  EXPECT_NEAR(6 * one, this->context->getStringWidth("L gain"), 0.01);
  EXPECT_EQ(0, this->context->getStringWidth(""));
  // The byte 0xff cannot occur in UTF-8.
  EXPECT_GT(this->context->getStringWidth("bad \xff byte"), 0);  // malformed UTF-8 still measures

  this->context->setFontColor(CColor::make(255, 255, 0, 255));
  // Each character is more than 4 pixels wide, so twelve need over 48 while the rectangle has 18:
  // the text must be cut off, not merely fit.
  this->context->drawString("WWWWWWWWWWWW", CRect(2, 2, 20, 16), false, VSTGUI::kLeftText);
  EXPECT_GT(this->litCount(), 10);
  for (int y = 0; y < TypeParam::kHeight; ++y) {
    for (int x = 0; x < TypeParam::kWidth; ++x) {
      // Every pixel outside the rectangle must still be black, so this scan has to come before the
      // drawing further down.
      if (x < 2 || x >= 20 || y < 2 || y >= 16) {
        ASSERT_EQ(0u, this->at(x, y)) << x << "," << y;
      }
    }
  }
  // 0xc3 announces a two-byte character, but a space follows. Cairo, for one, puts a context into
  // a lasting error state on invalid text, after which it draws nothing more; the rectangle below
  // would then not appear.
  this->context->drawStringUTF8("bad \xc3 text", CPoint(0, 28));  // must not stop later drawing
  this->context->setFillColor(CColor::make(255, 0, 0, 255));
  this->context->drawRect(CRect(39, 29, 40, 30), VSTGUI::kDrawFilled);
  EXPECT_EQ(0xff0000u, this->at(39, 29));
  font->forget();
}

TYPED_TEST_P(ContextConventions, BitmapDrawsFromItsOffsetWithKeyAndGlobalAlpha) {
  // 4 x 1: red, magenta (the default colour key), green, blue.
  const std::vector<uint32_t> pixels = {0xffff0000u, 0xffff00ffu, 0xff00ff00u, 0xff0000ffu};
  VSTGUI::CBitmap bitmap(4, 1, pixels.data());
  // The offset skips the first two source pixels, so green and blue land at columns 10 and 11.
  bitmap.draw(this->context, CRect(10, 0, 12, 1), CPoint(2, 0));
  EXPECT_EQ(0x00ff00u, this->at(10, 0));
  EXPECT_EQ(0x0000ffu, this->at(11, 0));
  EXPECT_EQ(0u, this->at(12, 0));
  // Magenta is left out and the black canvas shows through at column 1.
  bitmap.drawTransparent(this->context, CRect(0, 1, 4, 2));
  EXPECT_EQ(0xff0000u, this->at(0, 1));
  EXPECT_EQ(0u, this->at(1, 1));
  bitmap.drawAlphaBlend(this->context, CRect(0, 2, 4, 3), CPoint(), 128);
  // Only the red channel is read: 255 at alpha 128 over black gives about 128.
  EXPECT_NEAR(128, int((this->at(0, 2) >> 16) & 0xff), 1);
}

// A test added above must be named here as well; gtest stops the program with an error when one is
// left out.
REGISTER_TYPED_TEST_SUITE_P(ContextConventions,
                            FilledRectangleCoversLeftTopToRightBottomExclusive,
                            OutlineRunsAlongTheEdgePixels, LineLightsBothEndPixelsAndMovesThePen,
                            OnlyDrawModeThreeAntialiases, ClipRectangleBoundsDrawing,
                            FilledRectangleFarOutsideDrawsItsVisiblePart,
                            FillAlphaBlendsOverWhatIsThere, EllipseAndArcStayInsideTheirRectangle,
                            ArcsWithAnglesOutOfRangeEnd,
                            TextIsMeasuredAndClippedToItsRectangle,
                            BitmapDrawsFromItsOffsetWithKeyAndGlobalAlpha);
