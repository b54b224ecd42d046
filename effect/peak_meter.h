// The peak meter and the two-lamp indicator that the input and the output
// stages share.
#pragma once

#include <cmath>

#include "effect/script_clock.h"
#include "effect/script_math.h"
#include "runtime/script_value.h"

// Below this envelope the meter reads its floor of -96 (6 x log2 of 2^-16),
// so the logarithm is skipped where it cannot change the reading.
constexpr double kMeterFloorLinear = 1.0 / 65536.0;

// A peak envelope's next value: the larger of the magnitude and the envelope,
// decayed by one frame.
inline double holdAndDecay(double magnitude, double envelope, double decay) {
  return finiteOrZero((magnitude > envelope ? magnitude : envelope) * decay);
}

// An envelope in the script's decibels, at least -96. Only the editor reads
// it, so the block's end works it out from the envelope its last frame left.
inline double meterReading(double envelope) {
  return envelope < kMeterFloorLinear ? -96.0
                                      : finiteOrZero(scriptMax(-96.0, 6.0 * std::log2(envelope)));
}

// The left and the right peak envelope of one frame.
inline void runPeakEnvelopes(double xL, double xR, double decay, double& envelopeL,
                             double& envelopeR) {
  envelopeL = holdAndDecay(scriptAbs(xL), envelopeL, decay);
  envelopeR = holdAndDecay(scriptAbs(xR), envelopeR, decay);
}

// A lamp lights for a sample above the threshold and stays lit until the
// calendar second passes its until-time. A dark lamp needs no clock read to
// stay dark, so quiet frames read no clock at all; otherwise one reading
// serves the frame's four tests, which lie nanoseconds apart. An until-time
// further ahead than the hold can put it means that the clock was set back:
// the lamp goes dark rather than wait for the clock to come back.
inline void runLampPair(double xL, double xR, double threshold, double hold, double& lampL,
                        double& untilL, double& lampR, double& untilR, ScriptClock now) {
  const bool loudL = scriptAbs(xL) > threshold;
  const bool loudR = scriptAbs(xR) > threshold;
  if (!loudL && !loudR && lampL == 0.0 && lampR == 0.0) return;
  const double t = now();
  if (loudL) {
    lampL = 1.0;
    untilL = finiteOrZero(t + hold);
  }
  if (loudR) {
    lampR = 1.0;
    untilR = finiteOrZero(t + hold);
  }
  if (lampL != 0.0 && (t > untilL || untilL - t > hold)) lampL = 0.0;
  if (lampR != 0.0 && (t > untilR || untilR - t > hold)) lampR = 0.0;
}
