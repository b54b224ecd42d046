// GDI+ for the Windows back end: the one-time start, text conversion and
// fonts realised from the kit's font descriptions.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <string>

#include "platform/gui/color.h"
#include "platform/gui/font_desc.h"

namespace VSTGUI {

namespace gdip = Gdiplus::DllExports;

// Starts GDI+ on first use; false when it cannot be started. It is never shut
// down: that may not happen while the library unloads, and the process ends it.
bool gdiplusReady();

// The module whose resources and window class the kit uses: the library's
// own (kept by its start-up routine), or the program's when there is none.
HINSTANCE kitInstance();

// UTF-16 text from UTF-8 (malformed bytes become U+FFFD) or from the system's
// narrow code page.
std::wstring wideFromUtf8(const char* text);
std::wstring wideFromAnsi(const char* text);

Gdiplus::ARGB toArgb(const CColor& color);

// A GDI+ font for a description: the face when installed, else the generic
// sans-serif face; size in pixels (12 for sizes below 1).
class GdiplusFont {
 public:
  explicit GdiplusFont(const CFontDesc& desc);
  ~GdiplusFont();
  GdiplusFont(const GdiplusFont&) = delete;
  GdiplusFont& operator=(const GdiplusFont&) = delete;

  bool matches(const CFontDesc& desc) const;
  Gdiplus::GpFont* get() const { return font; }
  float ascent() const { return ascentPixels; }
  float lineHeight() const { return lineHeightPixels; }
  bool underlined() const { return (style & kUnderlineFace) != 0; }

 private:
  std::string name;
  CCoord size;
  int32_t style;
  Gdiplus::GpFontFamily* family = nullptr;
  Gdiplus::GpFont* font = nullptr;
  float ascentPixels = 0;
  float lineHeightPixels = 0;
};

// A string format for one line laid out by advance widths, trailing spaces
// included; null when GDI+ has none. The caller deletes it.
Gdiplus::GpStringFormat* newTextFormat();

// Advance width of `text` in `font`, measured on `graphics`; -1 without a font.
double measureText(Gdiplus::GpGraphics* graphics, const GdiplusFont& font, const std::wstring& text);

}  // namespace VSTGUI
