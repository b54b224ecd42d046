#include "platform/gui/win32/gdiplus_context.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/bitmap.h"
#include "platform/gui/win32/gdiplus_bitmap.h"

// Pixel convention, the same as the Cairo back end's: a filled rectangle
// covers [left, right) x [top, bottom), and lines run through the pixels at
// their integer coordinates with square caps, so a line from (x1, y) to
// (x2, y) lights pixels x1 to x2. GDI+ puts pixel centres on integer
// coordinates (no pixel offset) for shapes; images are placed with the
// half-pixel offset, which maps image pixels one to one.

namespace VSTGUI {

namespace {
float f(CCoord value) { return static_cast<float>(value); }
}  // namespace

GdiplusDrawContext::GdiplusDrawContext(Gdiplus::GpGraphics* graphics, int32_t width, int32_t height)
    : graphics(graphics) {
  gdip::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeNone);
  gdip::GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeNearestNeighbor);
  gdip::GdipSetCompositingMode(graphics, Gdiplus::CompositingModeSourceOver);
  setSurface(CRect(0, 0, width, height));
}

GdiplusDrawContext::~GdiplusDrawContext() = default;

Gdiplus::GpPen* GdiplusDrawContext::newPen(const CColor& color) {
  Gdiplus::GpPen* pen = nullptr;
  gdip::GdipCreatePen1(toArgb(color), 1.0f, Gdiplus::UnitPixel, &pen);
  if (pen) {
    gdip::GdipSetPenStartCap(pen, Gdiplus::LineCapSquare);
    gdip::GdipSetPenEndCap(pen, Gdiplus::LineCapSquare);
  }
  return pen;
}

Gdiplus::GpBrush* GdiplusDrawContext::newBrush(const CColor& color) {
  Gdiplus::GpSolidFill* brush = nullptr;
  gdip::GdipCreateSolidFill(toArgb(color), &brush);
  return brush;
}

void GdiplusDrawContext::prepareShape() {
  gdip::GdipSetSmoothingMode(graphics, isAntialiased() ? Gdiplus::SmoothingModeAntiAlias
                                                       : Gdiplus::SmoothingModeNone);
}

void GdiplusDrawContext::fill(const CRect& area, const CColor& color) {
  Gdiplus::GpBrush* brush = newBrush(color);
  if (!brush) return;
  gdip::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeNone);
  gdip::GdipSetCompositingMode(graphics, Gdiplus::CompositingModeSourceCopy);
  gdip::GdipFillRectangle(graphics, brush, f(area.left), f(area.top), f(area.getWidth()),
                          f(area.getHeight()));
  gdip::GdipSetCompositingMode(graphics, Gdiplus::CompositingModeSourceOver);
  gdip::GdipDeleteBrush(brush);
}

void GdiplusDrawContext::setClipRect(const CRect& rect) {
  CDrawContext::setClipRect(rect);
  gdip::GdipSetClipRect(graphics, f(rect.left), f(rect.top), f(rect.getWidth()),
                        f(rect.getHeight()), Gdiplus::CombineModeReplace);
}

const GdiplusFont& GdiplusDrawContext::currentFont() {
  if (!font || !font->matches(*getFont())) font.reset(new GdiplusFont(*getFont()));
  return *font;
}

CCoord GdiplusDrawContext::getStringWidth(const char* utf8) {
  return measureText(graphics, currentFont(), wideFromUtf8(utf8));
}

void GdiplusDrawContext::lineTo(const CPoint& point) {
  prepareShape();
  if (Gdiplus::GpPen* pen = newPen(frameColor)) {
    gdip::GdipDrawLine(graphics, pen, f(penPosition.x), f(penPosition.y), f(point.x),
                       f(point.y));
    gdip::GdipDeletePen(pen);
  }
  penPosition = point;
}

void GdiplusDrawContext::drawRect(const CRect& rect, int32_t style) {
  prepareShape();
  const CRect visible = visiblePart(rect);
  if ((style == kDrawFilled || style == kDrawFilledAndStroked) && !visible.isEmpty()) {
    if (Gdiplus::GpBrush* brush = newBrush(fillColor)) {
      gdip::GdipFillRectangle(graphics, brush, f(visible.left), f(visible.top),
                              f(visible.getWidth()), f(visible.getHeight()));
      gdip::GdipDeleteBrush(brush);
    }
  }
  if (style != kDrawFilled) {
    if (Gdiplus::GpPen* pen = newPen(frameColor)) {
      gdip::GdipSetPenStartCap(pen, Gdiplus::LineCapFlat);
      gdip::GdipSetPenEndCap(pen, Gdiplus::LineCapFlat);
      gdip::GdipDrawRectangle(graphics, pen, f(rect.left), f(rect.top),
                              f(rect.getWidth() - 1), f(rect.getHeight() - 1));
      gdip::GdipDeletePen(pen);
    }
  }
}

void GdiplusDrawContext::drawEllipse(const CRect& rect, int32_t style) {
  prepareShape();
  if (style == kDrawFilled || style == kDrawFilledAndStroked) {
    if (Gdiplus::GpBrush* brush = newBrush(fillColor)) {
      gdip::GdipFillEllipse(graphics, brush, f(rect.left), f(rect.top), f(rect.getWidth()),
                            f(rect.getHeight()));
      gdip::GdipDeleteBrush(brush);
    }
  }
  if (style != kDrawFilled) {
    if (Gdiplus::GpPen* pen = newPen(frameColor)) {
      gdip::GdipDrawEllipse(graphics, pen, f(rect.left), f(rect.top),
                            f(rect.getWidth() - 1), f(rect.getHeight() - 1));
      gdip::GdipDeletePen(pen);
    }
  }
}

void GdiplusDrawContext::drawArc(const CRect& rect, float startAngle, float endAngle,
                                 int32_t style) {
  float end = endAngle;
  while (end < startAngle) end += 360;
  const float sweep = end - startAngle;
  prepareShape();
  if (style == kDrawFilled || style == kDrawFilledAndStroked) {
    if (Gdiplus::GpBrush* brush = newBrush(fillColor)) {
      gdip::GdipFillPie(graphics, brush, f(rect.left), f(rect.top), f(rect.getWidth()),
                        f(rect.getHeight()), startAngle, sweep);
      gdip::GdipDeleteBrush(brush);
    }
  }
  if (style != kDrawFilled) {
    if (Gdiplus::GpPen* pen = newPen(frameColor)) {
      const float x = f(rect.left), y = f(rect.top);
      const float w = f(rect.getWidth() - 1), h = f(rect.getHeight() - 1);
      if (style == kDrawFilledAndStroked)
        gdip::GdipDrawPie(graphics, pen, x, y, w, h, startAngle, sweep);
      else
        gdip::GdipDrawArc(graphics, pen, x, y, w, h, startAngle, sweep);
      gdip::GdipDeletePen(pen);
    }
  }
}

void GdiplusDrawContext::showText(const std::wstring& text, float left, float top, float width,
                                  float height, int32_t hAlign, bool antialias) {
  const GdiplusFont& realised = currentFont();
  if (text.empty() || !realised.get()) return;
  Gdiplus::GpBrush* brush = newBrush(fontColor);
  Gdiplus::GpStringFormat* format = newTextFormat();
  if (format)
    gdip::GdipSetStringFormatAlign(format, hAlign == kCenterText  ? Gdiplus::StringAlignmentCenter
                                         : hAlign == kRightText ? Gdiplus::StringAlignmentFar
                                                                : Gdiplus::StringAlignmentNear);
  gdip::GdipSetTextRenderingHint(graphics, antialias
                                               ? Gdiplus::TextRenderingHintAntiAlias
                                               : Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);
  const Gdiplus::RectF layout(left, top, width, height);
  if (brush && format)
    gdip::GdipDrawString(graphics, text.c_str(), static_cast<INT>(text.size()), realised.get(),
                         &layout, format, brush);
  if (format) gdip::GdipDeleteStringFormat(format);
  if (brush) gdip::GdipDeleteBrush(brush);
}

void GdiplusDrawContext::drawStringUTF8(const char* utf8, const CPoint& point, bool antialias) {
  const GdiplusFont& realised = currentFont();
  // The layout box starts at the top of the line; the baseline lies an ascent lower.
  showText(wideFromUtf8(utf8), f(point.x), f(point.y) - realised.ascent(), 100000.0f,
           realised.lineHeight() + 1, kLeftText, antialias);
}

void GdiplusDrawContext::drawStringUTF8(const char* utf8, const CRect& rect, int32_t hAlign,
                                        bool antialias) {
  if (rect.isEmpty()) return;
  const GdiplusFont& realised = currentFont();
  const float top =
      std::round(f(rect.top) + (f(rect.getHeight()) - realised.lineHeight()) / 2 + realised.ascent()) -
      realised.ascent();
  Gdiplus::GpRegion* saved = nullptr;
  gdip::GdipCreateRegion(&saved);
  if (saved) gdip::GdipGetClip(graphics, saved);
  gdip::GdipSetClipRect(graphics, f(rect.left), f(rect.top), f(rect.getWidth()),
                        f(rect.getHeight()), Gdiplus::CombineModeIntersect);
  showText(wideFromUtf8(utf8), f(rect.left), top, f(rect.getWidth()), realised.lineHeight() + 1,
           hAlign, antialias);
  if (saved) {
    gdip::GdipSetClipRegion(graphics, saved, Gdiplus::CombineModeReplace);
    gdip::GdipDeleteRegion(saved);
  }
}

void GdiplusDrawContext::drawPoint(const CPoint& point, const CColor& color) {
  if (Gdiplus::GpBrush* brush = newBrush(color)) {
    gdip::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeNone);
    gdip::GdipFillRectangle(graphics, brush, std::floor(f(point.x)), std::floor(f(point.y)), 1, 1);
    gdip::GdipDeleteBrush(brush);
  }
}

void GdiplusDrawContext::drawBitmap(CBitmap& bitmap, const CRect& rect, const CPoint& offset,
                                    BitmapBlend blend, uint8_t alpha) {
  GdiplusBitmap* pixels = static_cast<GdiplusBitmap*>(bitmap.getPlatformBitmap());
  if (!pixels || rect.isEmpty()) return;
  // Natural size: only the part of the image that exists is drawn.
  const float sx = f(offset.x), sy = f(offset.y);
  const float w = std::min(f(rect.getWidth()), f(pixels->getWidth()) - sx);
  const float h = std::min(f(rect.getHeight()), f(pixels->getHeight()) - sy);
  if (w <= 0 || h <= 0 || sx < 0 || sy < 0) return;
  Gdiplus::GpImageAttributes* attributes = nullptr;
  const bool noAlpha = bitmap.getNoAlpha() && blend == BitmapBlend::kNormal;
  if (blend != BitmapBlend::kNormal || noAlpha) {
    gdip::GdipCreateImageAttributes(&attributes);
    if (attributes && blend == BitmapBlend::kTransparent) {
      const CColor key = bitmap.getTransparentColor();
      const Gdiplus::ARGB low = toArgb(CColor::make(key.red(), key.green(), key.blue(), 0));
      const Gdiplus::ARGB high = toArgb(CColor::make(key.red(), key.green(), key.blue(), 255));
      gdip::GdipSetImageAttributesColorKeys(attributes, Gdiplus::ColorAdjustTypeDefault, TRUE, low,
                                            high);
    } else if (attributes) {
      Gdiplus::ColorMatrix matrix = {};
      for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1;
      if (noAlpha) {
        matrix.m[3][3] = 0;
        matrix.m[4][3] = 1;
      } else {
        matrix.m[3][3] = alpha / 255.0f;
      }
      gdip::GdipSetImageAttributesColorMatrix(attributes, Gdiplus::ColorAdjustTypeDefault, TRUE,
                                              &matrix, nullptr, Gdiplus::ColorMatrixFlagsDefault);
    }
  }
  gdip::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
  gdip::GdipDrawImageRectRect(graphics, pixels->get(), f(rect.left), f(rect.top), w, h, sx, sy, w,
                              h, Gdiplus::UnitPixel, attributes, nullptr, nullptr);
  gdip::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeNone);
  if (attributes) gdip::GdipDisposeImageAttributes(attributes);
}

}  // namespace VSTGUI
