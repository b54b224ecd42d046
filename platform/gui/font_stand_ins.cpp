/*
 * Finds replacement families for a face name by searching a small table in order, falling back to
 * its first entry for a null or unknown name.
 */
#include "platform/gui/font_stand_ins.h"

#include <cctype>

namespace VSTGUI {

namespace {

struct StandIn {
  const char* name;
  // The last slot stays null, as callers read up to it.
  const char* families[3];
};

const StandIn kStandIns[] = {
    {"arial", {"Liberation Sans", "DejaVu Sans", nullptr}},  // first: the default
    {"courier new", {"Liberation Mono", "DejaVu Sans Mono", nullptr}},
    {"courier", {"Liberation Mono", "DejaVu Sans Mono", nullptr}},
    {"helvetica", {"Liberation Sans", "DejaVu Sans", nullptr}},
    {"verdana", {"DejaVu Sans", "Liberation Sans", nullptr}},
    {"tahoma", {"DejaVu Sans", "Liberation Sans", nullptr}},
    {"times new roman", {"Liberation Serif", "DejaVu Serif", nullptr}},
};

}  // namespace

bool sameIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
      return false;
  // Equal only if both ended together: "courier" stops at its end while "courier new" still has a
  // space.
  return *a == *b;
}

const char* const* fontStandIns(const char* name) {
  if (name)
    for (const StandIn& standIn : kStandIns)
      if (sameIgnoringCase(standIn.name, name)) return standIn.families;
  return kStandIns[0].families;
}

}  // namespace VSTGUI
