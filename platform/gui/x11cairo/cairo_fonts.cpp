/*
 * Turns a font description into a Cairo font selection and measures text with it. selectCairoFont
 * takes its face name from resolveFontFamily, which asks fontconfig once for each name and keeps
 * the answer for the life of the process. cairoTextWidth measures in whatever font the context
 * holds, so selection has to come first; the text passes through wellFormedUtf8 on its way to
 * Cairo. platformStringWidth runs that whole chain on a throwaway context.
 */
#include "platform/gui/x11cairo/cairo_fonts.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <map>
#include <mutex>

#include "platform/gui/backend.h"
#include "platform/gui/font_stand_ins.h"

namespace VSTGUI {

namespace {

const double kFallbackSize = 12;

// The family fontconfig picks for `name`.
std::string matchedFamily(const char* name) {
  std::string family;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(""));
  if (!pattern) return family;
  // Added as a plain string, not parsed, so a '-' or ':' inside the name is not taken for
  // fontconfig's size or property syntax.
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* found = nullptr;
  // `found` points into `match`, so the name is copied before the pattern is destroyed.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch && found)
    family = reinterpret_cast<const char*>(found);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return family;
}

// fontconfig answers with its closest face even for an unknown name, so only a match that comes
// back under the same name, ignoring case, counts as installed.
bool installed(const char* family) {
  return strcasecmp(matchedFamily(family).c_str(), family) == 0;
}

std::string lookUp(const char* name) {
  if (installed(name)) return name;
  for (const char* const* family = fontStandIns(name); *family; ++family)
    if (installed(*family)) return *family;
  return name;
}

}  // namespace

std::string resolveFontFamily(const char* name) {
  if (!name) name = "";
  // Asked at every repaint; fontconfig is slow, so each name is looked up once.
  static std::mutex lock;
  static std::map<std::string, std::string> resolved;
  // Held through the lookup as well: a second thread asking for the same new name waits and then
  // finds the entry.
  std::lock_guard<std::mutex> guard(lock);
  auto it = resolved.find(name);
  if (it == resolved.end()) it = resolved.emplace(name, lookUp(name)).first;
  return it->second;
}

void selectCairoFont(cairo_t* cr, const CFontDesc& font, bool antialias) {
  const int32_t style = font.getStyle();
  cairo_select_font_face(cr, resolveFontFamily(font.getName()).c_str(),
                         (style & kItalicFace) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         (style & kBoldFace) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, font.getSize() >= 1 ? font.getSize() : kFallbackSize);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

std::string wellFormedUtf8(const char* text) {
  std::string out;
  if (!text) return out;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    const unsigned char lead = *p;
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    uint32_t code = length == 1 ? lead : length == 2 ? lead & 0x1f : length == 3 ? lead & 0x0f : lead & 0x07;
    for (int i = 1; i < length; ++i) {
      // The terminating zero fails this test too, so a sequence cut off by the end of the text is
      // never read past it.
      if ((p[i] & 0xc0) != 0x80) {
        length = 0;
        break;
      }
      code = (code << 6) | (p[i] & 0x3f);
    }
    const bool shortest = length == 1 || (length == 2 && code >= 0x80) ||
                          (length == 3 && code >= 0x800) || (length == 4 && code >= 0x10000);
    if (length == 0 || !shortest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
      out += '?';
      ++p;
      continue;
    }
    out.append(reinterpret_cast<const char*>(p), size_t(length));
    p += length;
  }
  return out;
}

// The width is the advance, not the inked extent, so trailing spaces count. Null or empty text
// gives 0, a context in an error state -1.
double cairoTextWidth(cairo_t* cr, const char* utf8) {
  if (!utf8 || !*utf8) return 0;
  const std::string text = wellFormedUtf8(utf8);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) return -1;
  return extents.x_advance;
}

CCoord platformStringWidth(const CFontDesc& font, const char* utf8) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  selectCairoFont(cr, font, true);
  const double width = cairoTextWidth(cr, utf8);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return width;
}

}  // namespace VSTGUI
