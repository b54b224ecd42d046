#include "platform/gui/draw_context.h"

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

CColor CDrawContext::getPoint(const CPoint&) const { return CColor::make(0, 0, 0, 255); }

}  // namespace VSTGUI
