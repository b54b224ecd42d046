// The five drawing primitives: colour conversion, text layout and pen moves,
// number formatting, lines, rectangles and the image table's load order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include "runtime/kelvo_paths.h"
#include "tests/editor_effect/editor_fixture.h"

namespace {

// Calls the effect's drawing functions one at a time, without a whole frame, and compares what
// they leave behind: the recorded calls, the pen in penX and penY, and the effect's string and
// image tables. Set-up opens a repaint first, since most tests need a context to draw into; one
// test takes it away again. A typical test sets colour and pen, calls one primitive and reads the
// result through rects(), texts(), lines() or blits(). Tests that loop over cases clear the
// recorded calls on each turn, because their counts and indexes refer to the current case alone.
class PrimitivesTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    insideRepaint();
    // The text tests step by this height: from pen y 20 a second line starts at 33.
    fx->textHeight = 13.0;
  }
  void setColor(double r, double g, double b, double a) {
    fx->g.colorRed = r;
    fx->g.colorGreen = g;
    fx->g.colorBlue = b;
    fx->g.colorAlpha = a;
  }
  void pen(double x, double y) {
    fx->penX = x;
    fx->penY = y;
  }
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A fraction is scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 127. 1.5 is held at
// 255, yet 1e10 and infinity end at 0, as if a product too large for a 32-bit integer became the
// most negative one before the clamp.
TEST_F(PrimitivesTest, ColourFractionsBecomeClampedBytes) {
  struct Case {
    double fraction;
    int byte;
  } cases[] = {{1.0, 255}, {0.5, 127}, {0.8, 204}, {0.0, 0},  {1.5, 255},
               {-0.2, 0},  {kNaN, 0},  {kInf, 0},  {1e10, 0}, {-1e10, 0}};
  for (const Case& c : cases) {
    context.clearCalls();
    // Red and alpha carry the case, while green and blue stay at the two ends of the range, so a
    // case that leaks into a neighbour shows.
    setColor(c.fraction, 0.0, 1.0, c.fraction);
    fx->gfxRect(0, 0, 1, 1);
    ASSERT_EQ(rects().size(), 1u);
    EXPECT_EQ(rects()[0].color, rgba(c.byte, 0, 255, c.byte)) << c.fraction;
  }
}

// Each newline starts another string, even an empty one at the end. The pen finishes after the
// last line's width, not the widest: "ab\ncde" ends at 10 + 3 * 7 = 31 and 20 + 13 = 33, while
// "ab\n" returns to x 10.
TEST_F(PrimitivesTest, TextIsDrawnLineByLineAndMovesThePen) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
    double penX, penY;
  } cases[] = {
      {"", {""}, 10, 20},
      {"abc", {"abc"}, 10 + 21, 20},
      {"ab\ncde", {"ab", "cde"}, 10 + 21, 33},
      {"ab\n", {"ab", ""}, 10, 33},
      {"a\rb", {"a\rb"}, 10 + 21, 20},  // a carriage return does not split
  };
  for (const Case& c : cases) {
    context.clearCalls();
    fx->setString(20000, c.text.c_str());
    pen(10, 20);
    setColor(0, 0.5, 1, 1);
    fx->gfxDrawStr(20000);
    const std::vector<Call> drawn = texts();
    ASSERT_EQ(drawn.size(), c.lines.size()) << c.text;
    for (size_t i = 0; i < drawn.size(); ++i) {
      const double top = 20 + 13.0 * i;
      EXPECT_EQ(drawn[i].text, c.lines[i]);
      EXPECT_EQ(drawn[i].left, 10);
      EXPECT_EQ(drawn[i].top, top);
      EXPECT_EQ(drawn[i].right, 10 + 7.0 * c.lines[i].size());
      // The box is 2 taller than the line step, so the boxes of neighbouring lines overlap by 2.
      EXPECT_EQ(drawn[i].bottom, top + 13 + 2);
      EXPECT_FALSE(drawn[i].opaque);
      EXPECT_EQ(drawn[i].style, 0);  // left aligned
      EXPECT_EQ(drawn[i].drawMode, 3);
      EXPECT_EQ(drawn[i].color, rgba(0, 127, 255, 255));
    }
    EXPECT_EQ(fx->penX, c.penX) << c.text;
    EXPECT_EQ(fx->penY, c.penY) << c.text;
  }
}

// Drawing a handle that has no string adds an entry for it, which is why the count grows by one.
// The empty text still makes a draw call, and its width of 0 leaves the pen where it was.
TEST_F(PrimitivesTest, TextOfAnUnknownHandleIsStoredEmpty) {
  const double before = fx->stringCount;
  pen(5, 5);
  fx->gfxDrawStr(12345.99995);  // the integer rule makes it 12346
  EXPECT_EQ(fx->stringCount, before + 1);
  ASSERT_EQ(fx->stringTable.count(12346), 1u);
  EXPECT_EQ(fx->stringTable[12346], "");
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0].text, "");
  EXPECT_EQ(fx->penX, 5);
}

// The digit count is cut to an integer after the tolerance: 1.99995 is 0.00005 short of 2 and
// counts as 2, but 1.9998 is 0.0002 short and falls to 1.
TEST_F(PrimitivesTest, NumbersAreFormattedWithTheDigitCount) {
  struct Case {
    double value, digits;
    std::string text;
  } cases[] = {
      {75, 0, "75"},
      {1.5, 2, "1.50"},
      {1.5, 1.99995, "1.50"},  // within 0.0001 below counts as the next integer
      {1.5, 1.9998, "1.5"},
      {1, -1, "1.000000"},     // a negative count gives the library's six
      {1, kNaN, "1.000000"},   // so does a NaN count (the most negative integer)
      {-kInf, 2, "-inf"},
      {-45, 2, "-45.00"},
  };
  for (const Case& c : cases) {
    context.clearCalls();
    pen(180, 430);
    fx->gfxDrawNumber(c.value, c.digits);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].text, c.text) << c.value << " " << c.digits;
    EXPECT_EQ(fx->penX, 180 + 7.0 * c.text.size());
    EXPECT_EQ(fx->penY, 430);
  }
}

// The limit is 255 characters. 1e300 with two decimals would need 301 digits, a point and two
// more, 304 in all; the NaN case is short and tries the largest digit count instead.
TEST_F(PrimitivesTest, NumbersTooLongForTheBufferAreCut) {
  const double before = fx->stringCount;
  struct Case {
    double value, digits;
  } cases[] = {{1e300, 2}, {1, 1e9}, {-1.7e308, 250}, {kNaN, 2147483647.0}};
  for (const Case& c : cases) {
    context.clearCalls();
    fx->gfxDrawNumber(c.value, c.digits);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_LE(texts()[0].text.size(), 255u);
  }
  context.clearCalls();
  // The cut drops the tail: the text still begins with the number and fills the whole 255.
  fx->gfxDrawNumber(1, 1e9);
  EXPECT_EQ(texts()[0].text.substr(0, 6), "1.0000");
  EXPECT_EQ(texts()[0].text.size(), 255u);
  EXPECT_EQ(fx->stringCount, before);  // the string table is not touched
}

// The threshold itself counts as on: 0.5 gives mode 3 and 0.49 gives mode 0. In both modes the pen
// ends at the line's far end.
TEST_F(PrimitivesTest, LinesChooseAntialiasingAtOneHalf) {
  struct Case {
    double flag;
    int mode;
  } cases[] = {{0.49, 0}, {0.5, 3}, {1, 3}, {0, 0}};
  for (const Case& c : cases) {
    context.clearCalls();
    setColor(0, 0, 1, 0.5);
    fx->gfxLine(1, 2, 30, 40, c.flag);
    ASSERT_EQ(lines().size(), 1u);
    const Call l = lines()[0];
    EXPECT_EQ(l.drawMode, c.mode) << c.flag;
    EXPECT_EQ(l.color, rgba(0, 0, 255, 127));
    EXPECT_EQ(l.left, 1);
    EXPECT_EQ(l.top, 2);
    EXPECT_EQ(l.right, 30);
    EXPECT_EQ(l.bottom, 40);
    EXPECT_EQ(fx->penX, 30);
    EXPECT_EQ(fx->penY, 40);
  }
}

// The far edge is the floor of the sum, not a sum of floors: 10.7 + 5.5 = 16.2 gives 16, where 10
// + 5 would give 15. The pen keeps the unrounded sum.
TEST_F(PrimitivesTest, RectanglesFloorTheirEdgesAndLeaveThePenAtTheCorner) {
  fx->gfxRect(10.7, 20.2, 5.5, 5.5);
  ASSERT_EQ(rects().size(), 1u);
  const Call r = rects()[0];
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 16);
  EXPECT_EQ(r.bottom, 25);
  EXPECT_EQ(r.style, 1);
  EXPECT_EQ(r.drawMode, 0);
  EXPECT_DOUBLE_EQ(fx->penX, 16.2);
  EXPECT_DOUBLE_EQ(fx->penY, 25.7);

  // An infinite width yields 0 for both the pen and the right edge, so no infinity is carried into
  // later drawing.
  context.clearCalls();
  fx->gfxRect(10, 20, kInf, 5);
  EXPECT_EQ(fx->penX, 0);
  EXPECT_EQ(rects()[0].right, 0);
}

// The pen is moved by the effect's own arithmetic, so the rectangle still takes it to 1 + 3 = 4
// and 2 + 4 = 6 with nothing drawn.
TEST_F(PrimitivesTest, PenMovesOutsideTheDrawWindowToo) {
  fx->plugin->drawContext = nullptr;
  pen(10, 20);
  fx->gfxDrawStr(10002);  // measures 0 without a context
  EXPECT_EQ(fx->penX, 10);
  fx->gfxRect(1, 2, 3, 4);
  EXPECT_EQ(fx->penX, 4);
  EXPECT_EQ(fx->penY, 6);
  fx->gfxLine(0, 0, 7, 8, 1);
  EXPECT_EQ(fx->penX, 7);
  EXPECT_TRUE(context.getCalls().empty());
}

// A blit takes its corner from the pen and adds the image's size, 10 + 99 = 109 and 95 + 99 = 194.
// It moves neither pen nor colour, so code that draws next to an image must set the pen itself.
TEST_F(PrimitivesTest, ImagesComeFromTheResourceAtTheirNaturalSize) {
  setColor(0.1, 0.2, 0.3, 0.4);
  pen(10, 95);
  fx->gfxBlit(0, 1, 0, 0, 0);
  fx->gfxBlit(0, 1, 0, 0, 0);
  ASSERT_EQ(blits().size(), 2u);
  const Call b = blits()[0];
  EXPECT_EQ(b.image, 0);
  EXPECT_EQ(b.left, 10);
  EXPECT_EQ(b.top, 95);
  EXPECT_EQ(b.right, 109);
  EXPECT_EQ(b.bottom, 194);
  EXPECT_EQ(fx->penX, 10);
  EXPECT_EQ(fx->penY, 95);
  EXPECT_TRUE(logLines().empty());
  EXPECT_EQ(fx->g.colorRed, 0.1);
  EXPECT_EQ(fx->g.colorAlpha, 0.4);

  context.clearCalls();
  fx->gfxBlit(32, 1, 0, 0, 0);  // named 200x100, but 201 x 201
  EXPECT_EQ(blits()[0].right - blits()[0].left, 201);
  EXPECT_EQ(fx->images[32].width, 201);
}

// Image numbers beyond the library's resources stand for a missing resource.
constexpr int kNoResource = 40;

TEST_F(PrimitivesTest, AMissingResourceIsLoadedFromThePluginFolder) {
  const std::string path = dataFilePath("lumo_editor_test_image.png");
  {
    // The enclosing block closes both streams, so the copy is complete before the blit looks for
    // it.
    std::ifstream in(std::string(LUMO_RESOURCE_DIR) + "/75x75_CLIPoff.png", std::ios::binary);
    std::ofstream out(path, std::ios::binary);
    out << in.rdbuf();
  }
  fx->fileNameTable[kNoResource] = "lumo_editor_test_image.png";
  pen(338, 283);
  fx->gfxBlit(kNoResource, 1, 0, 0, 0);
  // Removed ahead of the assertions: a failing ASSERT leaves the test at once and would leave the
  // copy in the folder.
  std::remove(path.c_str());
  ASSERT_EQ(blits().size(), 1u);
  EXPECT_EQ(blits()[0].right, 338 + 75);
  EXPECT_EQ(blits()[0].bottom, 283 + 75);
  EXPECT_EQ(fx->images[kNoResource].width, 75);
  EXPECT_TRUE(logLines().empty());
}

TEST_F(PrimitivesTest, AnImageThatCannotLoadIsLoggedOnceAndMarked) {
  fx->fileNameTable[kNoResource] = "lumo_no_such_image.png";
  // Repeats stand for successive frames; only the first may log and beep.
  for (int i = 0; i < 5; ++i) {
    pen(388, 283);
    fx->gfxBlit(kNoResource, 1, 0, 0, 0);
  }
  const std::string path = dataFilePath("lumo_no_such_image.png");
  EXPECT_EQ(logLines(), std::vector<std::string>{"Unable to load: " + path});
  EXPECT_EQ(beeps(), 1);
  EXPECT_TRUE(blits().empty());
  EXPECT_EQ(fx->images[kNoResource].width, 0);
  ASSERT_NE(fx->images[kNoResource].bitmap, nullptr);  // an empty handle, never retried

  // The mark: a red box with a centred yellow "ERROR" over the image's place,
  // which for an image without a size is empty.
  const Call mark = rects().back();
  EXPECT_EQ(mark.color, rgba(255, 0, 0, 255));
  EXPECT_EQ(mark.left, 388);
  EXPECT_EQ(mark.right, 388);
  const Call word = texts().back();
  EXPECT_EQ(word.text, "ERROR");
  EXPECT_EQ(word.color, rgba(255, 255, 0, 255));
  EXPECT_EQ(word.style, 1);
  EXPECT_EQ(word.left, 388);
  EXPECT_EQ(word.top, 283);
}

// Here the bitmap stays null, unlike after a failed load, where an empty handle records the
// attempt.
TEST_F(PrimitivesTest, AnUnnamedImageIsNeverLoadedNorLogged) {
  fx->gfxBlit(33, 1, 0, 0, 0);
  fx->gfxBlit(-1, 1, 0, 0, 0);
  EXPECT_TRUE(logLines().empty());
  EXPECT_EQ(fx->images[33].bitmap, nullptr);
  EXPECT_TRUE(blits().empty());
}

// The image table belongs to the instance, so the second effect logs its own failure once, and its
// repeated blit adds nothing: 1 + 1 = 2 lines.
TEST_F(PrimitivesTest, EachInstanceLoadsAndLogsForItself) {
  fx->fileNameTable[kNoResource] = "lumo_no_such_image.png";
  fx->gfxBlit(kNoResource, 1, 0, 0, 0);
  TKelvoEffect other;
  other.doOpen();
  other.fileNameTable[kNoResource] = "lumo_no_such_image.png";
  other.gfxBlit(kNoResource, 1, 0, 0, 0);
  other.gfxBlit(kNoResource, 1, 0, 0, 0);
  EXPECT_EQ(logLines().size(), 2u);
}

}  // namespace
