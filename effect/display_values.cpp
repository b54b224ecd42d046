#include "effect/display_values.h"

#include <cmath>

#include "effect/peak_meter.h"
#include "effect/script_math.h"
#include "runtime/script_value.h"

namespace {

// A gain shows as a boost when 6 x log2 of it is above 0 and as a reduction
// when it is below 0: a gain above 1, or one below 1 that is not negative
// (log2 of 0 is minus infinity; a NaN or a negative gain shows nothing).
void noteGain(double gain, GainShown& shown) {
  if (gain > 1.0) {
    shown.above = gain;
    shown.hasAbove = 1.0;
  } else if (gain < 1.0 && !(gain < 0.0)) {
    shown.below = gain;
    shown.hasBelow = 1.0;
  }
}

// Each value keeps its last one when the block had no gain for it.
void showGain(GainShown& shown, double& gainDb, double& reductionDb) {
  if (shown.hasAbove != 0.0) gainDb = finiteOrZero(scriptMin(24.0, 6.0 * std::log2(shown.above)));
  if (shown.hasBelow != 0.0) {
    // The reduction of a gain below 0.06 is that of 0.06.
    const double gain = shown.below;
    const double d = gain < 0.06 ? 6.0 * std::log2(0.06) : 6.0 * std::log2(gain);
    reductionDb = finiteOrZero(scriptAbs(d));
  }
  shown.hasAbove = 0.0;
  shown.hasBelow = 0.0;
}

}  // namespace

void noteDisplayGains(EffectState& s) {
  noteGain(s.gainL, s.gainShownL);
  noteGain(s.gainR, s.gainShownR);
  s.displayFramesRan = 1.0;
}

void updateDisplayValues(EffectState& s) {
  if (s.displayFramesRan == 0.0) return;
  s.displayFramesRan = 0.0;
  s.inPeakDbL = meterReading(s.inPeakL);
  s.inPeakDbR = meterReading(s.inPeakR);
  s.outPeakDbL = meterReading(s.outPeakL);
  s.outPeakDbR = meterReading(s.outPeakR);
  showGain(s.gainShownL, s.gainDbL, s.reductionDbL);
  showGain(s.gainShownR, s.gainDbR, s.reductionDbR);
}
