// The bars around the centre line at x = 350: each channel's boost or
// reduction, its skew, the tracker's angle and the stereo ratio. Display only.
#include <algorithm>
#include <cmath>

#include "effect/gfx_section.h"
#include "effect/kelvo_effect.h"

namespace {

constexpr double kCentreX = 350.0;
constexpr double kBarHeight = 19.0;
constexpr double kMaxSkew = 0.75;

// A bar from (x, y), width w; a value of exactly 0 draws none.
struct Bar {
  bool drawn;
  double x;
  double width;
};

Bar noBar() { return {false, 0.0, 0.0}; }

// 5 pixels per decibel; the reduction's start is capped at 24 decibels.
Bar gainBar(double gain, double gainDb, double reductionDb) {
  const double v = 6.0 * std::log2(gain);
  if (v > 0.0) return {true, kCentreX, 5.0 * gainDb};
  if (v < 0.0) return {true, kCentreX - 5.0 * std::min(24.0, reductionDb), 5.0 * reductionDb};
  return noBar();
}

// 150 pixels for a skew of 1, capped at 0.75.
Bar skewBar(double v) {
  if (v > 0.0) return {true, kCentreX, 150.0 * std::min(kMaxSkew, v)};
  if (v < 0.0) {
    const double w = 150.0 * std::min(kMaxSkew, std::fabs(v));
    return {true, kCentreX - w, w};
  }
  return noBar();
}

// 150 pixels for 180 degrees.
Bar angleBar(double angle) {
  const double v = angle / 180.0;
  if (v > 0.0) return {true, kCentreX, 150.0 * v};
  if (v < 0.0) {
    const double w = 150.0 * std::fabs(v);
    return {true, kCentreX - w, w};
  }
  return noBar();
}

// 112 pixels per ratio step of 1; the leftward bar ends at 352, not 350.
Bar ratioBar(double ratio) {
  const double v = ratio - 1.0;
  if (v > 0.0) return {true, kCentreX, 112.0 * v};
  if (v < 0.0) return {true, 352.0 - 112.0 * (1.0 - std::fabs(ratio)), 112.0 * (1.0 - ratio)};
  return noBar();
}

void drawRow(TKelvoEffect& fx, double y, stringHandle leftText, stringHandle rightText,
             const Bar& bar) {
  setColor(fx.g, 0.0, 0.5, 1.0, 1.0);
  setPen(fx, 240.0, y);
  fx.gfxDrawStr(leftText);
  setPen(fx, 380.0, y);
  fx.gfxDrawStr(rightText);
  setColor(fx.g, 0.5, 0.5, 0.2, 0.3);
  if (bar.drawn) fx.gfxRect(bar.x, y, bar.width, kBarHeight);
}

}  // namespace

void drawGainBars(TKelvoEffect& fx) {
  const EffectState& s = fx.s;
  fx.g.panelX = 240.0;
  fx.g.panelY = 10.0;
  setColor(fx.g, 0.0, 0.5, 1.0, 0.8);
  fx.gfxLine(240.0, 5.0, 460.0, 5.0, 1.0);
  fx.gfxLine(kCentreX, 10.0, kCentreX, 130.0, 1.0);

  drawRow(fx, 10.0, 10001, 10002, gainBar(s.gainL, s.gainDbL, s.reductionDbL));
  drawRow(fx, 30.0, 10003, 10004, gainBar(s.gainR, s.gainDbR, s.reductionDbR));
  drawRow(fx, 50.0, 10005, 10006, skewBar(s.skewL));
  drawRow(fx, 70.0, 10007, 10008, skewBar(s.skewR));
  drawRow(fx, 90.0, 10009, 10010, angleBar(s.tracker.asymmetryAngle));
  drawRow(fx, 110.0, 10011, 10012, ratioBar(fx.sliderValues[32]));

  setColor(fx.g, 0.0, 0.5, 1.0, 0.8);
  fx.gfxLine(240.0, 135.0, 460.0, 135.0, 1.0);
}
