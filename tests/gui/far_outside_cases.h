// Filled rectangles reaching far out of a 40 x 30 surface (bars from values
// far out of range) and how many of its pixels each lights: what lies on the
// surface is drawn, whatever the library's own coordinate range.
#pragma once

#include <limits>

#include "platform/gui/geometry.h"

struct FarOutsideCase {
  VSTGUI::CRect rect;
  int lit;
};

inline const FarOutsideCase* farOutsideCases(int& count) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  static const FarOutsideCase cases[] = {
      {VSTGUI::CRect(20, 10, 20 + 112e6, 12), 40},  // from the middle out to the right
      {VSTGUI::CRect(20, 10, 1e30, 12), 40},
      {VSTGUI::CRect(-1e30, 10, 20, 12), 40},  // in from the left
      {VSTGUI::CRect(1e30, 12, 20, 10), 40},   // sides in the other order
      {VSTGUI::CRect(-1e30, -1e30, 1e30, 1e30), 40 * 30},
      {VSTGUI::CRect(-inf, 10, inf, 11), 40},
      {VSTGUI::CRect(1e30, 10, 2e30, 12), 0},  // wholly outside
      {VSTGUI::CRect(nan, 10, 20, 12), 0},
  };
  count = sizeof(cases) / sizeof(cases[0]);
  return cases;
}
