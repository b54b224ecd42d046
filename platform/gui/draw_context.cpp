/*
 * Holds the font, the clip set-up and the geometry that back ends share. A back end sets its
 * surface once, then trims shapes to it and turns angle pairs into sweeps.
 */
#include "platform/gui/draw_context.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {
// What a context draws text with before anyone sets a font.
const char* const kSystemFontName = "Arial";
const CCoord kSystemFontSize = 12;
}  // namespace

CDrawContext::CDrawContext() : font(new CFontDesc(kSystemFontName, kSystemFontSize)) {}

CDrawContext::~CDrawContext() { font->forget(); }

void CDrawContext::setFont(CFontDesc* newFont, CCoord size, int32_t style) {
  if (!newFont) return;
  // A size below 1 or a style of -1 keeps the font's own value.
  const bool sameSize = size < 1 || size == newFont->getSize();
  const bool sameStyle = style == -1 || style == newFont->getStyle();
  CFontDesc* chosen;
  if (sameSize && sameStyle) {
    newFont->remember();
    chosen = newFont;
  } else {
    chosen = new CFontDesc(newFont->getName(), size < 1 ? newFont->getSize() : size,
                           style == -1 ? newFont->getStyle() : style);
  }
  // Released after taking the new one: `newFont` may be the current font.
  font->forget();
  font = chosen;
}

void CDrawContext::drawString(const char* utf8, const CRect& rect, bool, int32_t hAlign) {
  drawStringUTF8(utf8, rect, hAlign, true);
}

void CDrawContext::setSurface(const CRect& bounds) {
  surface = bounds;
  // The qualified call bypasses overrides, since this runs while the back end is still being
  // constructed.
  CDrawContext::setClipRect(bounds);
}

CRect CDrawContext::visiblePart(const CRect& rect) const {
  // Sorts the sides first: left 50 and right 10 become 10 to 50.
  CRect part(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
             std::max(rect.left, rect.right), std::max(rect.top, rect.bottom));
  return part.bound(surface);  // comparisons with NaN fail: empty
}

double CDrawContext::arcSweep(double start, double end) {
  if (!std::isfinite(start) || !std::isfinite(end)) return -1;
  double sweep = end - start;
  if (sweep < 0) {
    // From 350 to 10 the difference is -340, which becomes a sweep of 20; from 0 to 720 it is
    // capped at 360.
    sweep = std::fmod(sweep, 360.0);
    if (sweep < 0) sweep += 360;
  }
  return std::min(sweep, 360.0);
}

CColor CDrawContext::getPoint(const CPoint&) const { return CColor::make(0, 0, 0, 255); }

}  // namespace VSTGUI
