// Display-only sections: the LIVE / OFFLINE display, the four level meters with
// their veils and the HOT and CLIP lamps. Nothing here is hit-tested.
#include <algorithm>

#include "effect/gfx_section.h"
#include "effect/kelvo_effect.h"

namespace {

// Meter cells: three rows of 50 x 50 from the top, columns 50 apart.
constexpr double kMeterRowY[3] = {330.0, 380.0, 430.0};
constexpr double kSegmentImage[3] = {12.0, 11.0, 10.0};  // top, middle, bottom
// A segment is hidden at or below -7, -20 and -30 decibels (top, middle,
// bottom) and fades in over the decibel above.
constexpr double kSegmentOffset[3] = {7.0, 20.0, 30.0};
constexpr double kCellOverlay = 9.0;
constexpr double kCellSize = 50.0;

double lampImage(double lit, double litImage, double darkImage) {
  return scriptEquals(lit, 1.0) ? litImage : darkImage;
}

}  // namespace

void drawLiveDisplay(TKelvoEffect& fx) {
  fx.g.panelX = 65.0;
  fx.g.panelY = 70.0;
  // The two images overlap; the one drawn second lies on top.
  if (scriptEquals(fx.s.latencySamples, 0.0)) {
    blitAt(fx, 1.0, 65.0, 70.0);   // LIVE lit
    blitAt(fx, 4.0, 65.0, 100.0);  // OFFLINE dark
  } else {
    blitAt(fx, 2.0, 65.0, 100.0);  // OFFLINE lit
    blitAt(fx, 3.0, 65.0, 70.0);   // LIVE dark
  }
}

void drawLevelMeters(TKelvoEffect& fx) {
  EditorState& g = fx.g;
  g.panelX = 250.0;
  g.panelY = 280.0;
  const double level[4] = {fx.s.inPeakDbL, fx.s.inPeakDbR, fx.s.outPeakDbL, fx.s.outPeakDbR};

  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 3; ++row) {
      blitAt(fx, kSegmentImage[row], g.panelX + kCellSize * column, kMeterRowY[row]);
    }
  }
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) {
      const double veil = std::max(0.0, std::min(1.0, 1.0 - (level[column] + kSegmentOffset[row])));
      setColor(g, 0.0, 0.0, 0.0, veil);
      fx.gfxRect(g.panelX + kCellSize * column, kMeterRowY[row], kCellSize, kCellSize);
    }
  }
  setColor(g, 1.0, 1.0, 1.0, 1.0);
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 3; ++row) {
      blitAt(fx, kCellOverlay, g.panelX + kCellSize * column, kMeterRowY[row]);
    }
  }
  for (int column = 0; column < 4; ++column) {
    blitAt(fx, 13.0 + column, g.panelX + kCellSize * column, 465.0);  // L in .. R out
  }

  const double lampY = g.panelY + 3.0;
  blitAt(fx, lampImage(fx.s.inHotL, 6.0, 8.0), g.panelX - 11.0, lampY);
  blitAt(fx, lampImage(fx.s.inHotR, 6.0, 8.0), g.panelX + 39.0, lampY);
  blitAt(fx, lampImage(fx.s.outClipL, 5.0, 7.0), g.panelX + 88.0, lampY);
  blitAt(fx, lampImage(fx.s.outClipR, 5.0, 7.0), g.panelX + 138.0, lampY);
}
