// The embedded editor images: found by number with the sizes and channels of
// the image table, and drawn with their transparency.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/x11cairo/cairo_bitmap.h"
#include "platform/gui/x11cairo/cairo_context.h"
#include "resources/embedded_images.h"

using namespace VSTGUI;

namespace {

// The tests build a CBitmap from an image number or a "#" name and compare it with the size table
// below. Where sizes say too little they look at pixels, either on the cairo surface the platform
// bitmap hands out or through pixelOverBlack, which draws into a surface made for that one call.
// The last tests feed the same class from a PNG file and from an array in memory. No test relies
// on what another left behind, so they can run in any order.
struct Size {
  int width, height;
};

// Image number -> size, as the editor lays them out.
const Size kSizes[33] = {
    {99, 99},   {200, 100}, {200, 100}, {200, 100}, {200, 100}, {75, 75},   {75, 75},
    {75, 75},   {75, 75},   {50, 50},   {50, 50},   {50, 50},   {50, 50},   {50, 50},
    {50, 50},   {50, 50},   {50, 50},   {200, 100}, {200, 100}, {200, 100}, {200, 100},
    {200, 100}, {200, 100}, {200, 100}, {100, 20},  {100, 20},  {100, 20},  {100, 20},
    {100, 20},  {100, 20},  {100, 20},  {100, 20},  {201, 201},
};

// Draws `bitmap` at (0, 0) over opaque black and answers the pixel at (x, y)
// as 0xRRGGBB.
uint32_t pixelOverBlack(CBitmap& bitmap, int x, int y) {
  const int w = static_cast<int>(bitmap.getWidth());
  const int h = static_cast<int>(bitmap.getHeight());
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  {
    // The block ends the context's life before the pixels are read and before the surface is
    // destroyed.
    CairoDrawContext context(surface);
    context.fill(CRect(0, 0, w, h), CColor::make(0, 0, 0, 255));
    bitmap.draw(&context, CRect(0, 0, w, h));
  }
  // Cairo requires a flush before the pixel memory is read directly, since drawing may still be
  // pending.
  cairo_surface_flush(surface);
  // The stride counts bytes and may exceed w * 4, so the row offset is added to the byte pointer
  // before the cast; x then counts whole 32-bit pixels.
  const uint32_t* row = reinterpret_cast<const uint32_t*>(
      cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
  // The top byte of an RGB24 pixel is unused and undefined, so it is masked off before comparing.
  const uint32_t pixel = row[x] & 0xffffffu;
  cairo_surface_destroy(surface);
  return pixel;
}

}  // namespace

TEST(EditorImages, EveryNumberLoadsWithTheTableSize) {
  for (int32_t number = 0; number < 33; ++number) {
    CBitmap bitmap{CResourceDescription(number)};
    EXPECT_EQ(kSizes[number].width, bitmap.getWidth()) << "image " << number;
    EXPECT_EQ(kSizes[number].height, bitmap.getHeight()) << "image " << number;
    // Image 0 is opaque RGB; every other image has an alpha channel.
    cairo_surface_t* surface =
        static_cast<CairoBitmap*>(bitmap.getPlatformBitmap())->surfaceFor(BitmapBlend::kAlphaBlend,
                                                                         false, CColor());
    EXPECT_EQ(number == 0 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
              cairo_image_surface_get_format(surface))
        << "image " << number;
  }
}

TEST(EditorImages, UnknownNumbersAndNamesGiveAnEmptyBitmap) {
  // One below the first number, one past the last, and one far outside the range.
  for (int32_t number : {-1, 33, 1000}) {
    CBitmap bitmap{CResourceDescription(number)};
    EXPECT_FALSE(bitmap.isLoaded());
    EXPECT_EQ(0, bitmap.getWidth());
    EXPECT_EQ(0, bitmap.getHeight());
  }
  // Names without "#", without a number after it, or with a number past the table ("#33") all have
  // to fail.
  for (const char* name : {"", "#", "#x", "Lumo02_0.3a.png", "#33"}) {
    CBitmap bitmap{CResourceDescription(name)};
    EXPECT_FALSE(bitmap.isLoaded()) << name;
  }
  // Starts at 1 so that the 0 expected below proves the failed lookup wrote the size.
  size_t size = 1;
  EXPECT_EQ(nullptr, embeddedImageData(33, &size));
  EXPECT_EQ(0u, size);
}

TEST(EditorImages, NameWithANumberFindsThatImage) {
  // Only entry 32 of the table is 201 wide, so the width alone identifies the image.
  CBitmap bitmap{CResourceDescription("#32")};
  EXPECT_EQ(201, bitmap.getWidth());
}

TEST(EditorImages, TransparentGroundShowsWhatLiesBelow) {
  // The corners of the lettering and of the meter squares are transparent.
  for (int32_t number : {1, 5, 9, 10, 13, 17, 19, 32}) {
    CBitmap bitmap{CResourceDescription(number)};
    EXPECT_EQ(0u, pixelOverBlack(bitmap, 0, 0)) << "image " << number;
  }
  // The lit blue meter cell is blue in its middle.
  CBitmap blue{CResourceDescription(10)};
  const uint32_t centre = pixelOverBlack(blue, 25, 25);
  // Blue is the low byte and red is bits 16 to 23; comparing the two avoids fixing an exact shade.
  EXPECT_GT(centre & 0xff, (centre >> 16) & 0xff);
  // The preset buttons are opaque in the middle of their face.
  CBitmap button{CResourceDescription(24)};
  // Reads the bitmap's own surface, because pixelOverBlack drops the alpha that is checked here.
  cairo_surface_t* surface = static_cast<CairoBitmap*>(button.getPlatformBitmap())
                                 ->surfaceFor(BitmapBlend::kAlphaBlend, false, CColor());
  cairo_surface_flush(surface);
  const uint32_t* row = reinterpret_cast<const uint32_t*>(
      cairo_image_surface_get_data(surface) + 10 * cairo_image_surface_get_stride(surface));
  EXPECT_EQ(0xffu, row[4] >> 24);
}

TEST(EditorImages, FileLoadsAndMissingFileDoesNot) {
  size_t size = 0;
  const unsigned char* data = embeddedImageData(5, &size);
  ASSERT_NE(nullptr, data);
  const std::string path = ::testing::TempDir() + "gui_image_test.png";
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, file);
  std::fwrite(data, 1, size, file);
  // Closing writes out the buffered bytes; the load below opens the file by its path and needs all
  // of them.
  std::fclose(file);
  CBitmap* bitmap = CBitmap::createFromFile(path.c_str());
  ASSERT_NE(nullptr, bitmap);
  EXPECT_EQ(75, bitmap->getWidth());
  EXPECT_EQ(75, bitmap->getHeight());
  bitmap->forget();
  std::remove(path.c_str());
  EXPECT_EQ(nullptr, CBitmap::createFromFile(path.c_str()));
  EXPECT_EQ(nullptr, CBitmap::createFromFile(nullptr));
}

TEST(EditorImages, BitmapFromPixelsKeepsItsColoursAndAlpha) {
  // Rows run from the top, each pixel as 0xAARRGGBB: red and transparent above, blue and
  // half-transparent white below.
  const std::vector<uint32_t> pixels = {0xffff0000u, 0x00000000u, 0xff0000ffu, 0x80ffffffu};
  CBitmap bitmap(2, 2, pixels.data());
  ASSERT_TRUE(bitmap.isLoaded());
  EXPECT_EQ(0xff0000u, pixelOverBlack(bitmap, 0, 0));
  EXPECT_EQ(0x000000u, pixelOverBlack(bitmap, 1, 0));
  EXPECT_EQ(0x0000ffu, pixelOverBlack(bitmap, 0, 1));
  const uint32_t half = pixelOverBlack(bitmap, 1, 1);
  // White at alpha 0x80 over black gives 255 * 128 / 255 = 128; the margin of 2 allows for
  // rounding in the blend.
  EXPECT_NEAR(128, int(half & 0xff), 2);
  bitmap.setNoAlpha(true);  // drawn as if opaque
  EXPECT_EQ(0xffffffu, pixelOverBlack(bitmap, 1, 1));
  // A zero width or missing pixels leave the bitmap unloaded, even when the other arguments are
  // usable.
  EXPECT_FALSE(CBitmap(0, 5, pixels.data()).isLoaded());
  EXPECT_FALSE(CBitmap(2, 2, nullptr).isLoaded());
}
