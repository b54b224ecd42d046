// The drawing surface handed to a view's draw. This base keeps the drawing
// state (colours, pen, font, draw mode, clip) and the rules shared by every
// back end; the back ends and the recording context do the drawing.
#pragma once

#include <cstdint>

#include "platform/gui/base_object.h"
#include "platform/gui/color.h"
#include "platform/gui/font_desc.h"
#include "platform/gui/geometry.h"

namespace VSTGUI {

class CBitmap;
enum class BitmapBlend : int32_t;

enum CDrawStyle : int32_t {
  kDrawStroked = 0,
  kDrawFilled = 1,
  kDrawFilledAndStroked = 2,
};

enum CHoriTxtAlign : int32_t {
  kLeftText = 0,
  kCenterText = 1,
  kRightText = 2,
};

// Only kAntialias changes anything: every other mode draws without antialiasing.
enum CDrawMode : int32_t {
  kCopyMode = 0,
  kAntialias = 3,
};

class CDrawContext : public CBaseObject {
 public:
  CDrawContext();
  ~CDrawContext() override;

  virtual void setDrawMode(int32_t mode) { drawMode = mode; }
  int32_t getDrawMode() const { return drawMode; }
  bool isAntialiased() const { return drawMode == kAntialias; }

  virtual void setFontColor(const CColor& color) { fontColor = color; }
  virtual void setFillColor(const CColor& color) { fillColor = color; }
  virtual void setFrameColor(const CColor& color) { frameColor = color; }
  CColor getFontColor() const { return fontColor; }
  CColor getFillColor() const { return fillColor; }
  CColor getFrameColor() const { return frameColor; }

  // Selects `font` itself when `size` is below 1 or equals its size and `style`
  // is -1 or equals its style; otherwise a description derived from it with the
  // given size (its own when below 1) and style (its own when -1), which this
  // context owns. A null font changes nothing.
  virtual void setFont(CFontDesc* font, CCoord size = 0, int32_t style = -1);
  // Never null: the kit's system font until a font is set.
  CFontDesc* getFont() const { return font; }

  // Width of `utf8` in the current font; -1 when the back end has no usable font.
  virtual CCoord getStringWidth(const char* utf8) = 0;

  virtual void moveTo(const CPoint& point) { penPosition = point; }
  // A line from the pen to `point`, in the frame colour; the pen moves there.
  virtual void lineTo(const CPoint& point) = 0;
  CPoint getPenPosition() const { return penPosition; }

  // Angles in degrees, 0 at three o'clock, growing clockwise on screen; the arc
  // runs from `startAngle` clockwise to `endAngle`. Filled arcs are pie slices.
  virtual void drawArc(const CRect& rect, float startAngle, float endAngle, int32_t style) = 0;
  virtual void drawRect(const CRect& rect, int32_t style = kDrawStroked) = 0;
  virtual void drawEllipse(const CRect& rect, int32_t style = kDrawStroked) = 0;

  // The opaque flag is accepted and ignored; the text is always antialiased.
  virtual void drawString(const char* utf8, const CRect& rect, bool opaque = false,
                          int32_t hAlign = kCenterText);
  // Baseline starts at `point`.
  virtual void drawStringUTF8(const char* utf8, const CPoint& point, bool antialias = true) = 0;
  // Centred vertically in `rect`, aligned horizontally, clipped to `rect`.
  virtual void drawStringUTF8(const char* utf8, const CRect& rect, int32_t hAlign = kCenterText,
                              bool antialias = true) = 0;

  // One pixel in `color`.
  virtual void drawPoint(const CPoint& point, const CColor& color) = 0;
  // The back ends do not read their pixels back: always opaque black.
  CColor getPoint(const CPoint& point) const;

  // Called by CBitmap's draw functions; `alpha` scales the image's own alpha.
  virtual void drawBitmap(CBitmap& bitmap, const CRect& rect, const CPoint& offset,
                          BitmapBlend blend, uint8_t alpha) = 0;

  // Drawing outside the clip rectangle is left out.
  virtual void setClipRect(const CRect& rect) { clipRect = rect; }
  CRect getClipRect() const { return clipRect; }

 protected:
  // The back end's surface: called once by its constructor, which also makes
  // it the clip.
  void setSurface(const CRect& bounds);
  // The part of `rect` (its sides in either order) that lies on the surface;
  // empty when none does or a side is not a number. The libraries drop shapes
  // with coordinates far outside their fixed-point range, visible part and all.
  CRect visiblePart(const CRect& rect) const;
  // drawArc's sweep in degrees: from `start` clockwise to `end`, whole turns
  // added to `end` until it is not below `start`, at most one turn; -1 when
  // an angle is not finite (nothing is drawn).
  static double arcSweep(double start, double end);

  int32_t drawMode = kCopyMode;
  CColor fontColor = CColor::make(255, 255, 255);
  CColor fillColor = CColor::make(255, 255, 255);
  CColor frameColor = CColor::make(0, 0, 0);
  CPoint penPosition;
  CRect clipRect;

 private:
  CRect surface;
  CFontDesc* font = nullptr;  // holds one reference
};

}  // namespace VSTGUI
