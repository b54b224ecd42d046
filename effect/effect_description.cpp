// The effect's description: the names the host shows and the 18 sliders in
// host-parameter order.
#include "effect/kelvo_effect.h"

namespace {
struct SliderRow {
  int32_t sliderNumber;
  double defaultValue;
  double minimum;
  double maximum;
  double step;
  const char* name;
};

// Parameter k is row k. The slider number is where the script keeps the
// value, so it need not follow the parameter order.
constexpr SliderRow kSliders[] = {
    {1, 1, 1, 3, 1, "Stereo Mode (Link/Unlink/MidSide)"},
    {2, 0, 0, 1, 1, "White Noise -60 dB FS Peak OFF/ON"},
    {3, 4, 1, 10, 0.001, "Velocity slow-fast"},
    {4, 24, 0, 60, 1, "MaxOutputBoostVolume dB FS"},
    {5, 0, 0, 1, 1, "Asymmetry Tracker OFF/ON"},
    {6, 0, 0, 1, 1, "SinusTone OFF/ON"},
    {7, 0.1, 0.01, 5, 0.01, "Glue 7"},
    {8, 0, 0, 1, 1, "AutoEQ OFF/ON"},
    {18, 0, 0, 2, 1, "AutoEQ SpeedMode"},
    {19, 0, 0, 2, 1, "AutoEQ TargetSlope"},
    {11, 0, -1, 1, 0.01, "Asymmetry Tracker display"},
    {12, 0, 0, 1, 1, "StereoLink OFF/ON display"},
    {13, 0, 0, 1, 1, "StereoMaximizer OFF/ON display"},
    {14, 0, 0, 1, 1, "PreGainSlack OFF/ON display"},
    {15, 0.75, 0, 1, 0.01, "Glue percentage (normalized) display"},
    {16, 0.5, 0, 3, 0.01, "Relative Mid/Side display 16"},
    {17, 1, 0, 182, 0.01, "output volume display 17"},
    {40, 0, 0, 1, 1, "Loudness OFF/ON display"},
};

constexpr char kProductName[] = "MORVANIX - Lumo - (20161210)";
}  // namespace

TKelvoEffect::TKelvoEffect() : s(), g() {
  effectName = kProductName;
  productString = kProductName;
  programName = kProductName;
  vendorString = "MORVANIX";
  vendorVersion = 1;
  uniqueId = 6248;
  numChannels = 2;
  for (const SliderRow& row : kSliders) {
    defineSlider(row.sliderNumber, nullptr, row.defaultValue, row.minimum, row.maximum, row.step,
                 "", "", "", row.name);
  }
}

TKelvo* kelvoCreateEffect() { return new TKelvoEffect(); }
