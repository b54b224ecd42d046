// A draw context that draws nothing and records every call with its exact
// arguments, so tests can check what a view drew. It keeps the base's drawing
// state, so font selection and the getters behave as in a real context.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/draw_context.h"

namespace VSTGUI {

struct DrawCall {
  std::string name;          // the operation, e.g. "drawRect"
  std::vector<double> args;  // numbers in argument order; a colour as its four bytes
  std::string text;          // the text argument, if any
  const void* object = nullptr;  // the bitmap or font description, if any

  // e.g. drawRect(10,20,30,40,1) or drawStringUTF8("L gain",5,6,1)
  std::string toString() const;
};

class RecordingDrawContext : public CDrawContext {
 public:
  RecordingDrawContext() = default;

  const std::vector<DrawCall>& getCalls() const { return calls; }
  std::vector<std::string> getCallStrings() const;
  void clearCalls() { calls.clear(); }

  // Above 0: getStringWidth answers this times the number of characters, so
  // that tests do not depend on the fonts installed. Else the back end measures.
  void setCharacterWidth(CCoord width) { characterWidth = width; }

  void setDrawMode(int32_t mode) override;
  void setFontColor(const CColor& color) override;
  void setFillColor(const CColor& color) override;
  void setFrameColor(const CColor& color) override;
  void setFont(CFontDesc* font, CCoord size = 0, int32_t style = -1) override;
  CCoord getStringWidth(const char* utf8) override;
  void moveTo(const CPoint& point) override;
  void lineTo(const CPoint& point) override;
  void drawArc(const CRect& rect, float startAngle, float endAngle, int32_t style) override;
  void drawRect(const CRect& rect, int32_t style = kDrawStroked) override;
  void drawEllipse(const CRect& rect, int32_t style = kDrawStroked) override;
  void drawString(const char* utf8, const CRect& rect, bool opaque = false,
                  int32_t hAlign = kCenterText) override;
  void drawStringUTF8(const char* utf8, const CPoint& point, bool antialias = true) override;
  void drawStringUTF8(const char* utf8, const CRect& rect, int32_t hAlign = kCenterText,
                      bool antialias = true) override;
  void drawPoint(const CPoint& point, const CColor& color) override;
  void drawBitmap(CBitmap& bitmap, const CRect& rect, const CPoint& offset, BitmapBlend blend,
                  uint8_t alpha) override;
  void setClipRect(const CRect& rect) override;

 private:
  DrawCall& record(const char* name, std::vector<double> args, const char* text = nullptr);

  std::vector<DrawCall> calls;
  CCoord characterWidth = 0;
};

}  // namespace VSTGUI
