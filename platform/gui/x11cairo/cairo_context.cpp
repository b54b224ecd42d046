/*
 * Draws shapes, text and bitmaps on an image surface through one Cairo context that lives as long
 * as the object. Shape methods first clear the path and choose antialiasing, then set a colour,
 * build a path and fill or stroke it. Because source colour, path and font persist in the context,
 * drawing methods set what they need afresh. Temporary clips, operators and transforms are
 * bracketed by save and restore, so the clip set for the caller survives them.
 */
#include "platform/gui/x11cairo/cairo_context.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gui/bitmap.h"
#include "platform/gui/x11cairo/cairo_bitmap.h"
#include "platform/gui/x11cairo/cairo_fonts.h"

// Pixel convention: integer coordinates are pixel corners for fills (a filled
// rectangle covers [left, right) x [top, bottom)) and pixel centres for lines,
// so a 1-pixel line from (x1, y) to (x2, y) lights pixels x1 to x2 of row y.

namespace VSTGUI {

namespace {
const double kPi = 3.14159265358979323846;
}

CairoDrawContext::CairoDrawContext(cairo_surface_t* surface) : cr(cairo_create(surface)) {
  cairo_set_line_width(cr, 1);
  // Square caps add half a pixel at both ends: a line from 2 to 5 runs from 2.5 to 5.5 and so
  // covers 2 to 6, which is pixels 2 to 5 in full.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  setSurface(CRect(0, 0, width, height));
}

CairoDrawContext::~CairoDrawContext() { cairo_destroy(cr); }

void CairoDrawContext::useColor(const CColor& c) {
  cairo_set_source_rgba(cr, c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0,
                        c.alpha() / 255.0);
}

void CairoDrawContext::fill(const CRect& area, const CColor& color) {
  cairo_save(cr);
  // The colour replaces what is there, alpha included, instead of blending with it.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  useColor(color);
  cairo_rectangle(cr, area.left, area.top, area.getWidth(), area.getHeight());
  cairo_fill(cr);
  cairo_restore(cr);
}

void CairoDrawContext::setClipRect(const CRect& rect) {
  CDrawContext::setClipRect(rect);
  // Cairo's clip can only shrink by intersection, so the old one is dropped before the new
  // rectangle is applied.
  cairo_reset_clip(cr);
  cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
  cairo_clip(cr);
}

void CairoDrawContext::prepareShape() {
  // Drops any leftover path, which would otherwise be filled or stroked along with the new shape.
  cairo_new_path(cr);
  cairo_set_antialias(cr, isAntialiased() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

CCoord CairoDrawContext::getStringWidth(const char* utf8) {
  selectCairoFont(cr, *getFont(), true);
  return cairoTextWidth(cr, utf8);
}

void CairoDrawContext::lineTo(const CPoint& point) {
  prepareShape();
  useColor(frameColor);
  cairo_move_to(cr, penPosition.x + 0.5, penPosition.y + 0.5);
  cairo_line_to(cr, point.x + 0.5, point.y + 0.5);
  cairo_stroke(cr);
  // The pen moves to the end point, so successive calls draw a connected line.
  penPosition = point;
}

void CairoDrawContext::drawRect(const CRect& rect, int32_t style) {
  prepareShape();
  // Only the fill uses this reduced rectangle. The outline keeps the full one, since stroking a
  // cut-down rectangle would draw edges where the shape has none.
  const CRect visible = visiblePart(rect);
  if ((style == kDrawFilled || style == kDrawFilledAndStroked) && !visible.isEmpty()) {
    useColor(fillColor);
    cairo_rectangle(cr, visible.left, visible.top, visible.getWidth(), visible.getHeight());
    cairo_fill(cr);
  }
  if (style != kDrawFilled) {
    // The outline runs along the first and last pixel rows and columns.
    useColor(frameColor);
    // For a rectangle from 0 to 10 the path runs from 0.5 to 9.5, so the 1-pixel stroke stays
    // inside it.
    cairo_rectangle(cr, rect.left + 0.5, rect.top + 0.5, rect.getWidth() - 1, rect.getHeight() - 1);
    cairo_stroke(cr);
  }
}

// An elliptic path inside `rect`, from `start` to `end` degrees clockwise; the
// outline path is inset by half a pixel like a rectangle's.
static void ellipsePath(cairo_t* cr, const CRect& rect, double inset, double start, double end,
                        bool pie) {
  const double rx = (rect.getWidth() - 2 * inset) / 2;
  const double ry = (rect.getHeight() - 2 * inset) / 2;
  // A zero scale would put the Cairo context into an error state and stop later drawing. Returning
  // leaves the path empty, so the caller's fill or stroke does nothing.
  if (rx <= 0 || ry <= 0) return;
  const double cx = rect.left + rect.getWidth() / 2;
  const double cy = rect.top + rect.getHeight() / 2;
  // The scale turns a unit circle into the ellipse. It is undone before the caller strokes, which
  // keeps the line one pixel wide all round; the path itself survives the restore.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  if (pie) cairo_move_to(cr, 0, 0);
  cairo_arc(cr, 0, 0, 1, start * kPi / 180, end * kPi / 180);
  if (pie) cairo_close_path(cr);
  cairo_restore(cr);
}

void CairoDrawContext::drawEllipse(const CRect& rect, int32_t style) {
  prepareShape();
  if (style == kDrawFilled || style == kDrawFilledAndStroked) {
    useColor(fillColor);
    ellipsePath(cr, rect, 0, 0, 360, false);
    cairo_fill(cr);
  }
  if (style != kDrawFilled) {
    useColor(frameColor);
    ellipsePath(cr, rect, 0.5, 0, 360, false);
    cairo_stroke(cr);
  }
}

void CairoDrawContext::drawArc(const CRect& rect, float startAngle, float endAngle, int32_t style) {
  const double sweep = arcSweep(startAngle, endAngle);
  if (sweep < 0) return;
  // The end is derived from the sweep so that it is not below the start; cairo_arc would add full
  // turns to a smaller end angle.
  const double end = startAngle + sweep;
  prepareShape();
  if (style == kDrawFilled || style == kDrawFilledAndStroked) {
    useColor(fillColor);
    ellipsePath(cr, rect, 0, startAngle, end, true);
    cairo_fill(cr);
  }
  if (style != kDrawFilled) {
    useColor(frameColor);
    // With a fill the outline includes the two radii; stroked alone, it is just the curve.
    ellipsePath(cr, rect, 0.5, startAngle, end, style == kDrawFilledAndStroked);
    cairo_stroke(cr);
  }
}

void CairoDrawContext::showText(const char* utf8, double x, double baseline, bool antialias) {
  if (!utf8 || !*utf8) return;
  // Malformed UTF-8 would put the Cairo context into an error state.
  const std::string text = wellFormedUtf8(utf8);
  selectCairoFont(cr, *getFont(), antialias);
  // This mode affects the underline rectangle; glyph smoothing comes from the selected font.
  cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  useColor(fontColor);
  cairo_new_path(cr);
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, text.c_str());
  if (getFont()->getStyle() & kUnderlineFace) {
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // A font height of 40 gives 2 pixels, and heights below 32 give the minimum of 1.
    const double thickness = std::max(1.0, std::floor(font.height / 16));
    cairo_rectangle(cr, x, std::floor(baseline + font.descent / 3), cairoTextWidth(cr, utf8),
                    thickness);
    cairo_fill(cr);
  }
  // Showing text leaves a current point behind it, which is discarded here.
  cairo_new_path(cr);
}

void CairoDrawContext::drawStringUTF8(const char* utf8, const CPoint& point, bool antialias) {
  showText(utf8, point.x, point.y, antialias);
}

void CairoDrawContext::drawStringUTF8(const char* utf8, const CRect& rect, int32_t hAlign,
                                      bool antialias) {
  if (!utf8 || !*utf8 || rect.isEmpty()) return;
  selectCairoFont(cr, *getFont(), antialias);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  const double width = cairoTextWidth(cr, utf8);
  double x = rect.left;
  // Text wider than the rectangle gets a start left of it and is cut on both sides by the clip.
  // Alignments other than centre and right start at the left edge.
  if (hAlign == kCenterText) x = rect.left + (rect.getWidth() - width) / 2;
  if (hAlign == kRightText) x = rect.right - width;
  // Centres ascent plus descent, then goes down to the baseline: height 20, ascent 12 and descent
  // 4 give 2 + 12 = 14 below the top. Rounding puts it on a pixel row.
  const double baseline =
      std::round(rect.top + (rect.getHeight() - (font.ascent + font.descent)) / 2 + font.ascent);
  cairo_save(cr);
  cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
  cairo_clip(cr);
  showText(utf8, std::round(x), baseline, antialias);
  cairo_restore(cr);
}

void CairoDrawContext::drawPoint(const CPoint& point, const CColor& color) {
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  useColor(color);
  cairo_new_path(cr);
  // Flooring selects the pixel that contains the point: (3.7, 2.2) lights column 3 of row 2.
  cairo_rectangle(cr, std::floor(point.x), std::floor(point.y), 1, 1);
  cairo_fill(cr);
  cairo_restore(cr);
}

void CairoDrawContext::drawBitmap(CBitmap& bitmap, const CRect& rect, const CPoint& offset,
                                  BitmapBlend blend, uint8_t alpha) {
  CairoBitmap* pixels = static_cast<CairoBitmap*>(bitmap.getPlatformBitmap());
  if (!pixels || rect.isEmpty()) return;
  cairo_surface_t* source =
      pixels->surfaceFor(blend, bitmap.getNoAlpha(), bitmap.getTransparentColor());
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
  cairo_clip(cr);
  // Places the image so that its offset point meets the rectangle's corner: left 100 with offset
  // 30 puts the image's origin at 70. The clip hides the rest, and areas beyond the image stay
  // untouched.
  cairo_set_source_surface(cr, source, rect.left - offset.x, rect.top - offset.y);
  // Natural size only: nearest-pixel sampling keeps the image sharp at any position.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  // Only this mode uses the alpha argument; the others ignore it.
  if (blend == BitmapBlend::kAlphaBlend)
    cairo_paint_with_alpha(cr, alpha / 255.0);
  else
    cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace VSTGUI
