/*
 * Each drawing call becomes a DrawCall with its name, numbers and optional text, appended through
 * record() to one list that getCallStrings() turns into text. State setters also pass the call on
 * to CDrawContext, so that later reads of the state see the change. Shape, text and bitmap calls
 * end at the list and touch no pixels. Calls stay in the order they were made until clearCalls().
 */
#include "platform/gui/recording/recording_context.h"

#include <charconv>

#include "platform/gui/backend.h"
#include "platform/gui/bitmap.h"

namespace VSTGUI {

namespace {

// The four numbers are the edges, not a position and a size, and `more` follows them: the
// rectangle (10,20,30,40) with {1} gives 10,20,30,40,1.
std::vector<double> rectArgs(const CRect& r, std::initializer_list<double> more = {}) {
  std::vector<double> args{r.left, r.top, r.right, r.bottom};
  args.insert(args.end(), more);
  return args;
}

std::vector<double> colorArgs(const CColor& c) {
  return {double(c.red()), double(c.green()), double(c.blue()), double(c.alpha())};
}

// Code points of UTF-8 text: bytes that do not continue a sequence.
size_t characterCount(const char* utf8) {
  // "é" is the bytes C3 A9: C3 & C0 is C0 and counts, A9 & C0 is 80 and does not, so the answer is
  // 1. The text must not be null.
  size_t n = 0;
  for (const char* p = utf8; *p; ++p)
    if ((static_cast<unsigned char>(*p) & 0xc0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string DrawCall::toString() const {
  std::string out = name + "(";
  bool first = true;
  // Text calls show their quotes even when the text is empty, as in drawStringUTF8("",5,6,1), so
  // an empty text can be told from a call that takes none.
  if (!text.empty() || name.find("String") != std::string::npos || name == "setFont") {
    out += "\"" + text + "\"";
    first = false;
  }
  for (double value : args) {
    if (!first) out += ",";
    first = false;
    char buffer[32];
    // Without a precision to_chars writes the shortest form that reads back as the same double,
    // whatever the locale: 1.0 gives 1 and 0.5 gives 0.5. It adds no terminating zero, so the text
    // ends at result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
  }
  return out + ")";
}

std::vector<std::string> RecordingDrawContext::getCallStrings() const {
  std::vector<std::string> out;
  out.reserve(calls.size());
  for (const DrawCall& call : calls) out.push_back(call.toString());
  return out;
}

// The reference answered lets the caller fill in `object`. It holds only until the next record(),
// since push_back may move the entries. A null `text` leaves the entry's text empty, just as ""
// does.
DrawCall& RecordingDrawContext::record(const char* name, std::vector<double> args,
                                       const char* text) {
  DrawCall call;
  call.name = name;
  call.args = std::move(args);
  if (text) call.text = text;
  calls.push_back(std::move(call));
  return calls.back();
}

void RecordingDrawContext::setDrawMode(int32_t mode) {
  record("setDrawMode", {double(mode)});
  CDrawContext::setDrawMode(mode);
}

void RecordingDrawContext::setFontColor(const CColor& color) {
  record("setFontColor", colorArgs(color));
  CDrawContext::setFontColor(color);
}

void RecordingDrawContext::setFillColor(const CColor& color) {
  record("setFillColor", colorArgs(color));
  CDrawContext::setFillColor(color);
}

void RecordingDrawContext::setFrameColor(const CColor& color) {
  record("setFrameColor", colorArgs(color));
  CDrawContext::setFrameColor(color);
}

void RecordingDrawContext::setFont(CFontDesc* font, CCoord size, int32_t style) {
  // Size and style are recorded as passed, defaults included, so setFont(nullptr) reads
  // setFont("",0,-1). `object` is a bare address for comparing and takes no reference.
  record("setFont", {size, double(style)}, font ? font->getName() : "").object = font;
  CDrawContext::setFont(font, size, style);
}

CCoord RecordingDrawContext::getStringWidth(const char* utf8) {
  if (!utf8) utf8 = "";
  record("getStringWidth", {}, utf8);
  // With a character width of 6, "L gain" measures 6 * 6 = 36. Otherwise the current font is
  // dereferenced, so one must be selected.
  if (characterWidth > 0) return characterWidth * double(characterCount(utf8));
  return platformStringWidth(*getFont(), utf8);
}

void RecordingDrawContext::moveTo(const CPoint& point) {
  record("moveTo", {point.x, point.y});
  CDrawContext::moveTo(point);
}

void RecordingDrawContext::lineTo(const CPoint& point) {
  record("lineTo", {point.x, point.y});
  // The base's lineTo is not called, so the pen is moved to the line's end here.
  penPosition = point;
}

void RecordingDrawContext::drawArc(const CRect& rect, float startAngle, float endAngle,
                                   int32_t style) {
  // The float angles widen to double and print with the float's own rounding: 0.1f appears as
  // 0.10000000149011612.
  record("drawArc", rectArgs(rect, {startAngle, endAngle, double(style)}));
}

void RecordingDrawContext::drawRect(const CRect& rect, int32_t style) {
  record("drawRect", rectArgs(rect, {double(style)}));
}

void RecordingDrawContext::drawEllipse(const CRect& rect, int32_t style) {
  record("drawEllipse", rectArgs(rect, {double(style)}));
}

void RecordingDrawContext::drawString(const char* utf8, const CRect& rect, bool opaque,
                                      int32_t hAlign) {
  record("drawString", rectArgs(rect, {double(opaque), double(hAlign)}), utf8);
}

void RecordingDrawContext::drawStringUTF8(const char* utf8, const CPoint& point, bool antialias) {
  record("drawStringUTF8", {point.x, point.y, double(antialias)}, utf8);
}

// Both overloads record the same name and are told apart by their numbers: three with a point, six
// with a rectangle. Here the alignment comes before the antialias flag.
void RecordingDrawContext::drawStringUTF8(const char* utf8, const CRect& rect, int32_t hAlign,
                                          bool antialias) {
  record("drawStringUTF8", rectArgs(rect, {double(hAlign), double(antialias)}), utf8);
}

void RecordingDrawContext::drawPoint(const CPoint& point, const CColor& color) {
  std::vector<double> args{point.x, point.y};
  for (double byte : colorArgs(color)) args.push_back(byte);
  record("drawPoint", std::move(args));
}

void RecordingDrawContext::drawBitmap(CBitmap& bitmap, const CRect& rect, const CPoint& offset,
                                      BitmapBlend blend, uint8_t alpha) {
  const char* name = blend == BitmapBlend::kAlphaBlend    ? "drawAlphaBlend"
                     : blend == BitmapBlend::kTransparent ? "drawTransparent"
                                                          : "drawBitmap";
  std::vector<double> args = rectArgs(rect, {offset.x, offset.y});
  // Alpha is recorded for kAlphaBlend only; in the other modes the value passed leaves no trace.
  if (blend == BitmapBlend::kAlphaBlend) args.push_back(alpha);
  record(name, std::move(args)).object = &bitmap;
}

void RecordingDrawContext::setClipRect(const CRect& rect) {
  record("setClipRect", rectArgs(rect));
  CDrawContext::setClipRect(rect);
}

}  // namespace VSTGUI
