// The six value bars at the left: a held left click sets the slider from the
// pointer's x in every frame, a right click restores the slider's default.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effect/gfx_section.h"
#include "effect/kelvo_effect.h"

namespace {

double clamp(double v, double lo, double hi) { return std::max(lo, std::min(hi, v)); }

// Slider 17 is shown and set in the script's decibels, 2 pixels per decibel
// with 0 decibels at x = 120 and -45 to +45 across x = 30 to 210.
double decibels(double gain) { return 6.0 * std::log2(gain); }

bool always(const TKelvoEffect&) { return true; }
bool glueOn(const TKelvoEffect& fx) { return sliderIs(fx, 14, 1.0); }
bool midSide(const TKelvoEffect& fx) { return sliderIs(fx, 1, 3.0); }

struct ValueBar {
  int32_t slider;
  bool (*shown)(const TKelvoEffect&);
  double top;
  stringHandle label;
  double (*marker)(double value);
  double (*fromPointer)(double x);
  double defaultValue;
  double (*number)(double value);
  double decimals;
  bool tinted;  // the output gain's bar has a warmer ground
};

constexpr ValueBar kValueBars[] = {
    {3, always, 200, 10024, [](double s) { return 20.0 * s + 10.0; },
     [](double x) { return clamp((x - 30.0) / 20.0 + 1.0, 1.0, 10.0); }, 4.0,
     [](double s) { return s; }, 2, false},
    {4, always, 250, 10025, [](double s) { return 3.0 * s + 30.0; },
     [](double x) { return clamp((x - 30.0) / 3.0, 0.0, 60.0); }, 24.0, [](double s) { return s; },
     2, false},
    {7, glueOn, 300, 10026, [](double s) { return 36.0 * s + 30.0; },
     [](double x) { return clamp((x - 30.0) / 36.0, 0.01, 5.0); }, 0.1,
     [](double s) { return s; }, 2, false},
    {15, glueOn, 350, 10027, [](double s) { return 180.0 * s + 30.0; },
     [](double x) { return clamp((x - 30.0) / 180.0, 0.0, 1.0); }, 0.75,
     [](double s) { return 100.0 * s; }, 0, false},
    {16, midSide, 400, 10028, [](double s) { return 60.0 * s + 30.0; },
     [](double x) { return clamp((x - 30.0) * 3.0 / 180.0, 0.0, 3.0); }, 0.5,
     [](double s) { return s; }, 2, false},
    {17, always, 450, 10029, [](double s) { return 12.0 * std::log2(s) + 120.0; },
     [](double x) { return std::pow(2.0, (0.5 * clamp(x, 30.0, 210.0) - 60.0) / 6.0); }, 1.0,
     decibels, 2, true},
};

constexpr double kBarLeft = 20.0;
constexpr double kBarWidth = 200.0;
constexpr double kBarHeight = 20.0;

void drawValueBar(TKelvoEffect& fx, const ValueBar& bar) {
  EditorState& g = fx.g;
  const double y = bar.top;
  if (bar.tinted) {
    setColor(g, 0.7, 0.5, 0.3, 0.2);
  } else {
    setColor(g, 0.5, 0.5, 0.5, 0.2);
  }
  fx.gfxRect(kBarLeft, y, kBarWidth, kBarHeight);
  setColor(g, 0.8, 0.8, 0.5, 0.2);
  setPen(fx, 40.0, y + 1.0);
  fx.gfxDrawStr(bar.label);

  // The marker shows the value before this frame's click. A value without a
  // place (slider 17 at 0 is minus infinity decibels) has no marker.
  setColor(g, 0.5, 0.5, 0.2, 0.5);
  const double m = bar.marker(fx.sliderValues[bar.slider]);
  if (std::isfinite(m)) fx.gfxLine(m, y - 10.0, m, y + 30.0, 1.0);

  if (pointerIn(g, kBarLeft, y, kBarLeft + kBarWidth, y + kBarHeight)) {
    if (leftClick(g)) setSlider(fx, bar.slider, bar.fromPointer(g.frameMouseX));
    if (rightClick(g)) setSlider(fx, bar.slider, bar.defaultValue);
  }

  setPen(fx, 180.0, y - 20.0);
  fx.gfxDrawNumber(bar.number(fx.sliderValues[bar.slider]), bar.decimals);
}

}  // namespace

void drawValueBars(TKelvoEffect& fx) {
  for (const ValueBar& bar : kValueBars) {
    if (bar.shown(fx)) drawValueBar(fx, bar);
  }
}
