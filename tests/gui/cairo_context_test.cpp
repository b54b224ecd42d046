// What the Cairo context puts into pixels (the conventions every back end
// keeps), and how it finds its fonts.
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/gui/bitmap.h"
#include "platform/gui/x11cairo/cairo_context.h"
#include "platform/gui/x11cairo/cairo_fonts.h"
#include "tests/gui/context_conventions.h"

using namespace VSTGUI;

namespace {

struct CairoCanvas : ::testing::Test {
  static const int kWidth = 40;
  static const int kHeight = 30;
  void SetUp() override {
    // RGB24 keeps each pixel in 32 bits with an unused top byte, which is why at() masks it off.
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    context = new CairoDrawContext(surface);
    // Black everywhere lets the suite count any nonzero pixel as drawn.
    context->fill(CRect(0, 0, kWidth, kHeight), CColor::make(0, 0, 0, 255));
  }
  void TearDown() override {
    // The context draws on the surface, so it is released first.
    context->forget();
    cairo_surface_destroy(surface);
  }
  // 0xRRGGBB at (x, y).
  uint32_t at(int x, int y) {
    // Cairo may still hold pending drawing; the flush completes it before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride is in bytes and may exceed the width, so the row is found on the byte pointer
    // before the cast to pixels.
    return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x] &
           0xffffffu;
  }
  static bool linesCanBeAntialiased() { return true; }
  cairo_surface_t* surface;
  CairoDrawContext* context;
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Cairo, ContextConventions, CairoCanvas);

TEST(CairoFonts, WindowsFacesResolveToInstalledStandIns) {
  // Needs the Liberation fonts on the machine that runs the test.
  EXPECT_EQ("Liberation Mono", resolveFontFamily("Courier New"));
  EXPECT_EQ(resolveFontFamily("Courier New"), resolveFontFamily("courier new"));
  EXPECT_FALSE(resolveFontFamily("verdana").empty());
  EXPECT_EQ("Liberation Sans", resolveFontFamily("no such face at all"));  // a plain sans face
}

TEST(CairoFonts, WellFormedUtf8KeepsGoodSequencesOnly) {
  // Each byte that belongs to no valid sequence becomes one question mark, so the three-byte
  // surrogate gives three.
  EXPECT_EQ("abc", wellFormedUtf8("abc"));
  EXPECT_EQ("\xc3\xa9", wellFormedUtf8("\xc3\xa9"));
  EXPECT_EQ("?x", wellFormedUtf8("\xe9x"));          // Latin-1 byte
  EXPECT_EQ("??", wellFormedUtf8("\xc0\xaf"));       // overlong
  EXPECT_EQ("???", wellFormedUtf8("\xed\xa0\x80"));  // surrogate
  EXPECT_EQ("", wellFormedUtf8(nullptr));
}
