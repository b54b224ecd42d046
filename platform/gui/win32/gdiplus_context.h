// A draw context for the Windows back end. GDI+ makes each drawing's pixels
// on the frame's cache's layer, or once into a sprite that the cache keeps;
// the context lays them over the back buffer and fills plain rectangles itself.
#pragma once

#include <functional>

#include "platform/gui/draw_context.h"
#include "platform/gui/win32/draw_cache.h"
#include "platform/gui/win32/pixels.h"

namespace VSTGUI {

class GdiplusDrawContext : public CDrawContext {
 public:
  // Draws onto `surface` through `cache`; both stay the caller's, and the
  // caller ends the cache's paint after the context's end.
  GdiplusDrawContext(const PixelSurface& surface, DrawCache& cache);
  ~GdiplusDrawContext() override;

  // Fills `area` with `color`, replacing what was there (the back buffer's clear).
  void fill(const CRect& area, const CColor& color);

  CCoord getStringWidth(const char* utf8) override;
  void lineTo(const CPoint& point) override;
  void drawArc(const CRect& rect, float startAngle, float endAngle, int32_t style) override;
  void drawRect(const CRect& rect, int32_t style = kDrawStroked) override;
  void drawEllipse(const CRect& rect, int32_t style = kDrawStroked) override;
  void drawStringUTF8(const char* utf8, const CPoint& point, bool antialias = true) override;
  void drawStringUTF8(const char* utf8, const CRect& rect, int32_t hAlign = kCenterText,
                      bool antialias = true) override;
  void drawPoint(const CPoint& point, const CColor& color) override;
  void drawBitmap(CBitmap& bitmap, const CRect& rect, const CPoint& offset, BitmapBlend blend,
                  uint8_t alpha) override;

 private:
  // GDI+ drawing with the view's coordinates moved by (dx, dy).
  using Render = std::function<void(Gdiplus::GpGraphics* graphics, double dx, double dy)>;
  // Lays what `render` draws within `reach`, clipped to `clip`, over the
  // surface: from the cache under `key`, else drawn now (and kept when it was
  // drawn in an earlier paint too).
  void drawThrough(CacheKey& key, const CRect& reach, const CRect& clip, const Render& render);
  // A plain fill of whole pixels, done here when GDI+ would light exactly them.
  bool fillsWholePixels(const CRect& rect) const;
  // `rect` and the clip in whole pixels: laid over them here.
  void fillWholePixels(const CRect& rect, const CColor& color);
  void setShapeMode(Gdiplus::GpGraphics* graphics) const;
  // A whole ellipse, or an arc (a pie when filled) of `sweep` degrees.
  void drawOval(const CRect& rect, float startAngle, float sweep, int32_t style, bool ellipse);
  CacheKey shapeKey(char kind, const CRect& rect, const CColor& color) const;
  const GdiplusFont& currentFont();
  void showText(const std::wstring& text, const CRect& layout, const CRect& reach,
                const CRect& clip, int32_t hAlign, bool antialias);

  PixelSurface surface;
  DrawCache& cache;
  const GdiplusFont* font = nullptr;  // the cache's, for the current font
};

}  // namespace VSTGUI
