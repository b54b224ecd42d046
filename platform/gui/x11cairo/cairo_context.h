// A draw context that draws with Cairo onto an image surface.
#pragma once

#include <cairo.h>

#include "platform/gui/draw_context.h"

namespace VSTGUI {

class CairoDrawContext : public CDrawContext {
 public:
  // Draws onto `surface` (an image surface), holding a reference to it.
  explicit CairoDrawContext(cairo_surface_t* surface);
  ~CairoDrawContext() override;

  cairo_t* getCairo() const { return cr; }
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
  void setClipRect(const CRect& rect) override;

 private:
  void useColor(const CColor& color);
  void prepareShape();
  void showText(const char* utf8, double x, double baseline, bool antialias);

  cairo_t* cr;
};

}  // namespace VSTGUI
