// Font realisation for Cairo: face names through fontconfig, with stand-ins
// for the Windows faces that the editors name.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/gui/font_desc.h"

namespace VSTGUI {

// The family to ask Cairo for: the name itself when fontconfig has that face,
// else an installed stand-in (Liberation Mono for "Courier New", a plain sans
// face for unknown names, ...), else the name, leaving the choice to fontconfig.
std::string resolveFontFamily(const char* name);

// Selects `font` in `cr`: face, size (12 pixels for sizes below 1), style.
void selectCairoFont(cairo_t* cr, const CFontDesc& font, bool antialias);

// Cairo refuses malformed UTF-8 and then stops drawing altogether: each byte
// that does not belong to a well-formed sequence becomes '?'.
std::string wellFormedUtf8(const char* text);

// Advance width of `utf8` in the font selected in `cr`.
double cairoTextWidth(cairo_t* cr, const char* utf8);

}  // namespace VSTGUI
