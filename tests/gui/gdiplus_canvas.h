// A GDI+ draw context on a 40 x 30 bitmap of 32-bit ARGB, cleared to opaque
// black, with its pixels read back.
#pragma once

#include <gtest/gtest.h>

#include "platform/gui/win32/gdiplus_context.h"
#include "platform/gui/win32/gdiplus_session.h"

struct GdiplusCanvas : ::testing::Test {
  static const int kWidth = 40;
  static const int kHeight = 30;
  // Each step needs the one before it. A failed ASSERT leaves the later pointers null, and
  // TearDown still runs, hence its checks.
  void SetUp() override {
    ASSERT_TRUE(VSTGUI::gdiplusReady());
    ASSERT_EQ(Gdiplus::Ok, VSTGUI::gdip::GdipCreateBitmapFromScan0(
                               kWidth, kHeight, 0, PixelFormat32bppARGB, nullptr, &bitmap));
    ASSERT_EQ(Gdiplus::Ok, VSTGUI::gdip::GdipGetImageGraphicsContext(bitmap, &graphics));
    context = new VSTGUI::GdiplusDrawContext(graphics, kWidth, kHeight);
    context->fill(VSTGUI::CRect(0, 0, kWidth, kHeight), VSTGUI::CColor::make(0, 0, 0, 255));
  }
  // Releases in the reverse order of creation, because the context draws through the graphics
  // object and that one onto the bitmap.
  void TearDown() override {
    if (context) context->forget();
    if (graphics) VSTGUI::gdip::GdipDeleteGraphics(graphics);
    if (bitmap) VSTGUI::gdip::GdipDisposeImage(bitmap);
  }
  // 0xRRGGBB at (x, y).
  uint32_t at(int x, int y) {
    // GDI+ may still hold drawing back; the synchronous flush finishes it before the pixel is
    // read.
    VSTGUI::gdip::GdipFlush(graphics, Gdiplus::FlushIntentionSync);
    Gdiplus::ARGB pixel = 0;
    VSTGUI::gdip::GdipBitmapGetPixel(bitmap, x, y, &pixel);
    return pixel & 0xffffffu;
  }
  // Counts pixels that aren't black. Opaque black reads as 0 because at() drops the alpha, so a
  // fully covered canvas gives 40 * 30 = 1200.
  int litCount() {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += at(x, y) != 0;
    return n;
  }
  Gdiplus::GpBitmap* bitmap = nullptr;
  Gdiplus::GpGraphics* graphics = nullptr;
  VSTGUI::GdiplusDrawContext* context = nullptr;
};
