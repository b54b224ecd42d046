// A draw context that draws with GDI+ onto a graphics of the back buffer.
#pragma once

#include <memory>

#include "platform/gui/draw_context.h"
#include "platform/gui/win32/gdiplus_session.h"

namespace VSTGUI {

class GdiplusDrawContext : public CDrawContext {
 public:
  // Draws on `graphics`, which stays the caller's.
  GdiplusDrawContext(Gdiplus::GpGraphics* graphics, int32_t width, int32_t height);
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
  void setClipRect(const CRect& rect) override;

 private:
  void prepareShape();
  Gdiplus::GpPen* newPen(const CColor& color);
  Gdiplus::GpBrush* newBrush(const CColor& color);
  const GdiplusFont& currentFont();
  void showText(const std::wstring& text, float left, float top, float width, float height,
                int32_t hAlign, bool antialias);

  Gdiplus::GpGraphics* graphics;
  std::unique_ptr<GdiplusFont> font;
};

}  // namespace VSTGUI
