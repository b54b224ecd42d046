// Colours, draw mode, lines, shapes, text and points: each a thin wrapper over
// one call of the current draw context, and nothing at all outside a repaint.
#include "binding/quill_draw.h"

using VSTGUI::CColor;
using VSTGUI::CDrawContext;
using VSTGUI::CPoint;
using VSTGUI::CRect;

namespace {
// The kit reads text as UTF-8 and never takes null.
const char* orEmpty(const char* text) { return text ? text : ""; }
}  // namespace

int32_t quillSetDrawMode(CQuill* plugin, int32_t mode) {
  // The lambda may capture the arguments by reference because quillWithContext runs it before
  // returning and does not keep it. An answer of 1 means that a context was there and the call was
  // made; it does not report what the kit did with it.
  return quillWithContext(plugin, [&](CDrawContext& c) { c.setDrawMode(mode); });
}

int32_t quillSetFontColor(CQuill* plugin, int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  return quillWithContext(
      plugin, [&](CDrawContext& c) { c.setFontColor(CColor::make(red, green, blue, alpha)); });
}

int32_t quillSetFillColor(CQuill* plugin, int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  return quillWithContext(
      plugin, [&](CDrawContext& c) { c.setFillColor(CColor::make(red, green, blue, alpha)); });
}

int32_t quillSetFrameColor(CQuill* plugin, int32_t red, int32_t green, int32_t blue,
                           int32_t alpha) {
  return quillWithContext(
      plugin, [&](CDrawContext& c) { c.setFrameColor(CColor::make(red, green, blue, alpha)); });
}

double quillGetStringWidth(CQuill* plugin, const char* text) {
  // Fetches the context directly instead of going through quillWithContext, whose answer is a 1 or
  // 0 flag and would leave no room for the measured width.
  CDrawContext* context = quillDrawContext(plugin);
  return context ? context->getStringWidth(orEmpty(text)) : 0.0;
}

// The context always has a font: the kit's system font until one is set.
int32_t quillGetFontSize(CQuill* plugin) {
  CDrawContext* context = quillDrawContext(plugin);
  // The cast drops any fraction, so a size of 12.5 would answer 12. An answer of 0 normally means
  // that there is no context.
  return context ? static_cast<int32_t>(context->getFont()->getSize()) : 0;
}

int32_t quillMoveTo(CQuill* plugin, double x, double y) {
  return quillWithContext(plugin, [&](CDrawContext& c) { c.moveTo(CPoint(x, y)); });
}

int32_t quillLineTo(CQuill* plugin, double x, double y) {
  // The line starts at the context's current position, so a quillMoveTo comes first within the
  // same repaint.
  return quillWithContext(plugin, [&](CDrawContext& c) { c.lineTo(CPoint(x, y)); });
}

int32_t quillDrawArc(CQuill* plugin, double left, double top, double right, double bottom,
                     double startAngle, double endAngle, int32_t style) {
  return quillWithContext(plugin, [&](CDrawContext& c) {
    // The rectangle is given by its edges, not by a width and height: 10, 20, 110, 70 spans 100 by
    // 50. The angles are narrowed to float for the kit and passed on in the caller's unit.
    c.drawArc(CRect(left, top, right, bottom), static_cast<float>(startAngle),
              static_cast<float>(endAngle), style);
  });
}

int32_t quillDrawRect(CQuill* plugin, double left, double top, double right, double bottom,
                      int32_t style) {
  return quillWithContext(
      plugin, [&](CDrawContext& c) { c.drawRect(CRect(left, top, right, bottom), style); });
}

int32_t quillDrawEllipse(CQuill* plugin, double left, double top, double right, double bottom,
                         int32_t style) {
  return quillWithContext(
      plugin, [&](CDrawContext& c) { c.drawEllipse(CRect(left, top, right, bottom), style); });
}

int32_t quillDrawStringBox(CQuill* plugin, const char* text, double left, double top, double right,
                           double bottom, bool opaque, int32_t alignment) {
  return quillWithContext(plugin, [&](CDrawContext& c) {
    // Null text is drawn as an empty string and still answers 1. The flag comes before the
    // alignment here, but after it in quillDrawStringInRect; bool and int32_t convert to each
    // other silently, so swapped arguments would compile.
    c.drawString(orEmpty(text), CRect(left, top, right, bottom), opaque, alignment);
  });
}

int32_t quillDrawStringAt(CQuill* plugin, const char* text, double x, double y, bool antialias) {
  // Takes a single point and no alignment, whereas the two rectangle forms place the text within
  // given edges.
  return quillWithContext(
      plugin, [&](CDrawContext& c) { c.drawStringUTF8(orEmpty(text), CPoint(x, y), antialias); });
}

int32_t quillDrawStringInRect(CQuill* plugin, const char* text, double left, double top,
                              double right, double bottom, int32_t alignment, bool antialias) {
  return quillWithContext(plugin, [&](CDrawContext& c) {
    // The second overload of drawStringUTF8, chosen by the CRect argument; a CPoint would select
    // the one without alignment.
    c.drawStringUTF8(orEmpty(text), CRect(left, top, right, bottom), alignment, antialias);
  });
}

int32_t quillDrawPoint(CQuill* plugin, double x, double y, int32_t red, int32_t green, int32_t blue,
                       int32_t alpha) {
  return quillWithContext(plugin, [&](CDrawContext& c) {
    // The colour travels with the point, so quillSetFrameColor and quillSetFillColor need not be
    // called first.
    c.drawPoint(CPoint(x, y), CColor::make(red, green, blue, alpha));
  });
}

int32_t quillGetPoint(CQuill* plugin, double x, double y, int32_t* red, int32_t* green,
                      int32_t* blue, int32_t* alpha) {
  return quillWithContext(plugin, [&](CDrawContext& c) {
    // The pixel is read once and then split, so all four outputs describe the same reading.
    // Without a context this body never runs and the caller's variables keep their old values.
    const CColor color = c.getPoint(CPoint(x, y));
    if (red) *red = color.red();
    if (green) *green = color.green();
    if (blue) *blue = color.blue();
    if (alpha) *alpha = color.alpha();
  });
}
