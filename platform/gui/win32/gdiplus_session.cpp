/*
 * Starts GDI+ and supplies what drawing with it needs: text and colour conversions, fonts with
 * their metrics, and text measuring. GdiplusFont and platformStringWidth() call gdiplusReady()
 * before they use GDI+, as a GDI+ call needs a started session. Drawing and measuring share
 * newTextFormat(), so measured widths fit the text as drawn. Failures show as null, an empty
 * string or a width of -1.
 */
#include "platform/gui/win32/gdiplus_session.h"

#include "platform/gui/backend.h"
#include "platform/gui/font_stand_ins.h"
#include "platform/os/module.h"

namespace VSTGUI {

namespace {
const double kFallbackSize = 12;

std::wstring widen(UINT codePage, const char* text) {
  if (!text || !*text) return std::wstring();
  // The -1 makes the length count the closing zero: "abc" gives 4, and the zero is cut off again
  // below. A failed conversion gives 0 and so an empty string.
  const int length = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
  if (length <= 1) return std::wstring();
  std::wstring out(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text, -1, &out[0], length);
  out.resize(static_cast<size_t>(length - 1));
  return out;
}
Gdiplus::GpFontFamily* familyNamed(const char* name) {
  const std::wstring face = wideFromUtf8(name);
  Gdiplus::GpFontFamily* family = nullptr;
  if (face.empty() || gdip::GdipCreateFontFamilyFromName(face.c_str(), nullptr, &family) != Gdiplus::Ok)
    return nullptr;
  return family;
}

// The face itself, else a stand-in (Wine prefixes often have none of the
// Windows faces), else the generic sans-serif face.
Gdiplus::GpFontFamily* findFamily(const char* name) {
  if (Gdiplus::GpFontFamily* family = familyNamed(name)) return family;
  // The list ends with a null entry; the first face that is installed wins.
  for (const char* const* standIn = fontStandIns(name); *standIn; ++standIn)
    if (Gdiplus::GpFontFamily* family = familyNamed(*standIn)) return family;
  Gdiplus::GpFontFamily* generic = nullptr;
  Gdiplus::GpFontFamily* family = nullptr;
  // Cloned so that the caller owns what it gets and can delete it like a family found by name.
  if (gdip::GdipGetGenericFontFamilySansSerif(&generic) == Gdiplus::Ok)
    gdip::GdipCloneFontFamily(generic, &family);
  return family;
}

}  // namespace

bool gdiplusReady() {
  // The static runs the startup once, even when threads arrive together, and a failure is
  // remembered and not tried again.
  static const bool ready = [] {
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  }();
  return ready;
}

HINSTANCE kitInstance() {
  HINSTANCE instance = static_cast<HINSTANCE>(moduleHandle());
  // Without a module handle, resources are looked for in the program's own executable.
  return instance ? instance : GetModuleHandleW(nullptr);
}

std::wstring wideFromUtf8(const char* text) { return widen(CP_UTF8, text); }
std::wstring wideFromAnsi(const char* text) { return widen(CP_ACP, text); }

// Straight alpha, not premultiplied: opaque red is 0xFFFF0000.
Gdiplus::ARGB toArgb(const CColor& c) {
  return (Gdiplus::ARGB(c.alpha()) << 24) | (Gdiplus::ARGB(c.red()) << 16) |
         (Gdiplus::ARGB(c.green()) << 8) | Gdiplus::ARGB(c.blue());
}

GdiplusFont::GdiplusFont(const CFontDesc& desc)
    : name(desc.getName()), size(desc.getSize()), style(desc.getStyle()) {
  if (!gdiplusReady()) return;
  family = findFamily(desc.getName());
  if (!family) return;
  int gdipStyle = Gdiplus::FontStyleRegular;
  if (style & kBoldFace) gdipStyle |= Gdiplus::FontStyleBold;
  if (style & kItalicFace) gdipStyle |= Gdiplus::FontStyleItalic;
  if (style & kUnderlineFace) gdipStyle |= Gdiplus::FontStyleUnderline;
  // A size below 1 is drawn at 12 pixels, while `size` keeps the requested value so that matches()
  // still recognises the description.
  const float pixels = static_cast<float>(size >= 1 ? size : kFallbackSize);
  if (gdip::GdipCreateFont(family, pixels, gdipStyle, Gdiplus::UnitPixel, &font) != Gdiplus::Ok) {
    font = nullptr;
    return;
  }
  UINT16 em = 0, cellAscent = 0, cellDescent = 0;
  gdip::GdipGetEmHeight(family, gdipStyle, &em);
  gdip::GdipGetCellAscent(family, gdipStyle, &cellAscent);
  gdip::GdipGetCellDescent(family, gdipStyle, &cellDescent);
  // The metrics are in the font's design units: at 16 pixels, an em of 2048, an ascent of 1536 and
  // a descent of 512 give 12 and 16 pixels. The check avoids dividing by zero if the em height
  // could not be read.
  if (em > 0) {
    ascentPixels = pixels * cellAscent / em;
    lineHeightPixels = pixels * (cellAscent + cellDescent) / em;
  }
}

GdiplusFont::~GdiplusFont() {
  if (font) gdip::GdipDeleteFont(font);
  if (family) gdip::GdipDeleteFontFamily(family);
}

bool GdiplusFont::matches(const CFontDesc& desc) const {
  return name == desc.getName() && size == desc.getSize() && style == desc.getStyle();
}

// The caller deletes the result. The generic format is cloned so that the flags are set on a
// private copy: spaces at the end count towards the width, and a line never wraps.
Gdiplus::GpStringFormat* newTextFormat() {
  Gdiplus::GpStringFormat* typographic = nullptr;
  Gdiplus::GpStringFormat* format = nullptr;
  if (gdip::GdipStringFormatGetGenericTypographic(&typographic) != Gdiplus::Ok ||
      gdip::GdipCloneStringFormat(typographic, &format) != Gdiplus::Ok)
    return nullptr;
  gdip::GdipSetStringFormatFlags(format, Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                                             Gdiplus::StringFormatFlagsNoWrap);
  return format;
}

double measureText(Gdiplus::GpGraphics* graphics, const GdiplusFont& font, const std::wstring& text) {
  // Tested before the empty text, so a missing font gives -1 even where the width would be 0.
  if (!font.get() || !graphics) return -1;
  if (text.empty()) return 0;
  Gdiplus::GpStringFormat* format = newTextFormat();
  if (!format) return -1;
  const Gdiplus::RectF layout(0, 0, 100000.0f, 10000.0f);
  Gdiplus::RectF bounds;
  const Gdiplus::Status status = gdip::GdipMeasureString(
      graphics, text.c_str(), static_cast<INT>(text.size()), font.get(), &layout, format, &bounds,
      nullptr, nullptr);
  gdip::GdipDeleteStringFormat(format);
  return status == Gdiplus::Ok ? bounds.Width : -1;
}

CCoord platformStringWidth(const CFontDesc& desc, const char* utf8) {
  if (!gdiplusReady()) return -1;
  Gdiplus::GpBitmap* scratch = nullptr;
  // A single pixel is enough, because the bitmap only provides a graphics object to measure with.
  if (gdip::GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppPARGB, nullptr, &scratch) != Gdiplus::Ok)
    return -1;
  Gdiplus::GpGraphics* graphics = nullptr;
  double width = -1;
  if (gdip::GdipGetImageGraphicsContext(scratch, &graphics) == Gdiplus::Ok) {
    GdiplusFont font(desc);
    width = measureText(graphics, font, wideFromUtf8(utf8));
    // The graphics object goes before the bitmap it draws on.
    gdip::GdipDeleteGraphics(graphics);
  }
  gdip::GdipDisposeImage(scratch);
  return width;
}

}  // namespace VSTGUI
