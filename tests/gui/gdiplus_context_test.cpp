// What the GDI+ context puts into pixels: the conventions every back end keeps,
// on pixels of its own through a draw cache of its own.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/win32/draw_cache.h"
#include "platform/gui/win32/gdiplus_context.h"
#include "platform/gui/win32/gdiplus_session.h"
#include "tests/gui/context_conventions.h"

using namespace VSTGUI;

namespace {

struct GdiplusCanvas : ::testing::Test {
  static const int kWidth = 40;
  static const int kHeight = 30;
  void SetUp() override {
    ASSERT_TRUE(gdiplusReady());
    pixels.assign(kWidth * kHeight, 0);
    surface.pixels = pixels.data();
    surface.width = kWidth;
    surface.height = kHeight;
    context = new GdiplusDrawContext(surface, cache);
    context->fill(CRect(0, 0, kWidth, kHeight), CColor::make(0, 0, 0, 255));
  }
  void TearDown() override {
    if (context) context->forget();
  }
  // 0xRRGGBB at (x, y).
  uint32_t at(int x, int y) { return pixels[y * kWidth + x] & 0xffffffu; }
  // Wine's GDI+ draws lines without antialiasing whatever the smoothing mode;
  // a slanted line tells.
  static bool linesCanBeAntialiased() {
    Gdiplus::GpBitmap* probe = nullptr;
    Gdiplus::GpGraphics* on = nullptr;
    Gdiplus::GpPen* pen = nullptr;
    bool grey = false;
    if (gdip::GdipCreateBitmapFromScan0(8, 8, 0, PixelFormat32bppARGB, nullptr, &probe) == Gdiplus::Ok &&
        gdip::GdipGetImageGraphicsContext(probe, &on) == Gdiplus::Ok &&
        gdip::GdipCreatePen1(0xffffffffu, 1.0f, Gdiplus::UnitPixel, &pen) == Gdiplus::Ok) {
      gdip::GdipSetSmoothingMode(on, Gdiplus::SmoothingModeAntiAlias);
      gdip::GdipDrawLine(on, pen, 0, 1, 7, 6);
      gdip::GdipFlush(on, Gdiplus::FlushIntentionSync);
      for (int y = 0; y < 8 && !grey; ++y)
        for (int x = 0; x < 8 && !grey; ++x) {
          Gdiplus::ARGB pixel = 0;
          gdip::GdipBitmapGetPixel(probe, x, y, &pixel);
          const uint32_t alpha = pixel >> 24;
          grey = alpha != 0 && alpha != 0xff;
        }
    }
    if (pen) gdip::GdipDeletePen(pen);
    if (on) gdip::GdipDeleteGraphics(on);
    if (probe) gdip::GdipDisposeImage(probe);
    return grey;
  }
  std::vector<uint32_t> pixels;
  PixelSurface surface;
  DrawCache cache;
  GdiplusDrawContext* context = nullptr;
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Gdiplus, ContextConventions, GdiplusCanvas);
