#include "bench/editor/lines_scene.h"

#include <windows.h>
#define PSAPI_VERSION 2
#include <psapi.h>

#include <cstdio>

#include "bench/editor/repaint_timer.h"
#include "platform/gui/win32/back_buffer.h"
#include "platform/gui/win32/draw_cache.h"
#include "platform/gui/win32/gdiplus_context.h"

using namespace VSTGUI;

namespace {

const int32_t kLines = 10;
const int32_t kWarmPaints = 5;

// ", peak working set N MB": it only grows, so it tells the most that a way
// of painting has needed by the end of its row.
const char* peakWorkingSet() {
  static char text[64];
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof(counters);
  const double mb = GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))
                        ? counters.PeakWorkingSetSize / 1048576.0
                        : 0;
  std::snprintf(text, sizeof(text), ", peak working set %.1f MB", mb);
  return text;
}

// Line `i` of paint `paint`: corner to corner, its ends a pixel further on
// each paint, so that no paint draws a line an earlier one drew.
void lineEnds(int32_t i, int32_t paint, int32_t width, int32_t height, CPoint& from, CPoint& to) {
  const int32_t shift = (paint * 7 + i * 3) % (height / 4);
  from = CPoint(1 + i * 4, 1 + shift);
  to = CPoint(width - 2 - i * 4, height - 2 - shift);
}

const CColor kColour = CColor::make(120, 200, 255, 255);

void paintThroughStore(BackBuffer& buffer, DrawCache& cache, int32_t paint) {
  PixelSurface& surface = buffer.pixels();
  GdiplusDrawContext* context = new GdiplusDrawContext(surface, cache);
  context->fill(CRect(0, 0, surface.width, surface.height), CColor::make(0, 0, 0, 255));
  context->setFrameColor(kColour);
  for (int32_t i = 0; i < kLines; ++i) {
    CPoint from, to;
    lineEnds(i, paint, surface.width, surface.height, from, to);
    context->moveTo(from);
    context->lineTo(to);
  }
  context->forget();
  cache.endPaint();
}

// The same lines by GDI+ on the back buffer's own pixels, with the calls that
// the context makes for each line (a pen of its own, the draw mode, the clip).
void paintDirectly(BackBuffer& buffer, int32_t paint) {
  PixelSurface& surface = buffer.pixels();
  fillPixels(surface, 0, 0, surface.width, surface.height, 0xff000000u, true);
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (gdip::GdipCreateBitmapFromScan0(surface.width, surface.height, surface.width * 4,
                                      PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(surface.pixels),
                                      &bitmap) != Gdiplus::Ok)
    return;
  Gdiplus::GpGraphics* graphics = nullptr;
  if (gdip::GdipGetImageGraphicsContext(bitmap, &graphics) == Gdiplus::Ok) {
    gdip::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeNone);
    for (int32_t i = 0; i < kLines; ++i) {
      CPoint from, to;
      lineEnds(i, paint, surface.width, surface.height, from, to);
      gdip::GdipSetClipRect(graphics, 0, 0, static_cast<float>(surface.width),
                            static_cast<float>(surface.height), Gdiplus::CombineModeReplace);
      gdip::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeNone);
      Gdiplus::GpPen* pen = nullptr;
      if (gdip::GdipCreatePen1(toArgb(kColour), 1.0f, Gdiplus::UnitPixel, &pen) != Gdiplus::Ok)
        continue;
      gdip::GdipSetPenStartCap(pen, Gdiplus::LineCapSquare);
      gdip::GdipSetPenEndCap(pen, Gdiplus::LineCapSquare);
      gdip::GdipDrawLine(graphics, pen, static_cast<float>(from.x), static_cast<float>(from.y),
                         static_cast<float>(to.x), static_cast<float>(to.y));
      gdip::GdipDeletePen(pen);
    }
    gdip::GdipDeleteGraphics(graphics);
  }
  gdip::GdipDisposeImage(bitmap);
}

}  // namespace

bool measureLines(int32_t width, int32_t height, int32_t paints, const char* alsoStat) {
  if (!gdiplusReady()) return false;
  BackBuffer buffer(width, height);
  if (!buffer.ready()) return false;
  // Directly first: the peak working set only grows.
  timeRepaints("direct", kWarmPaints, paints, alsoStat,
               [&](int32_t paint) { paintDirectly(buffer, paint); }, peakWorkingSet);
  DrawCache cache;
  timeRepaints("lines", kWarmPaints, paints, alsoStat,
               [&](int32_t paint) { paintThroughStore(buffer, cache, paint); }, peakWorkingSet);
  return true;
}
