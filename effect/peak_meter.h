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

// An envelope in the script's decibels, at least -96.
inline double meterReading(double envelope) {
  return envelope < kMeterFloorLinear ? -96.0
                                      : finiteOrZero(scriptMax(-96.0, 6.0 * std::log2(envelope)));
}

// Follows the peak of x and gives it in the script's decibels.
inline void runPeakMeter(double x, double decay, double& envelope, double& db) {
  envelope = holdAndDecay(std::fabs(x), envelope, decay);
  db = meterReading(envelope);
}

// The left and then the right meter; where the two envelopes are equal (a
// mono signal, the test tone) the left reading serves for the right.
inline void runPeakMeters(double xL, double xR, double decay, double& envelopeL, double& dbL,
                          double& envelopeR, double& dbR) {
  const double left = holdAndDecay(std::fabs(xL), envelopeL, decay);
  const double right = holdAndDecay(std::fabs(xR), envelopeR, decay);
  const double readingL = meterReading(left);
  envelopeL = left;
  envelopeR = right;
  dbL = readingL;
  dbR = right == left ? readingL : meterReading(right);
}

// A lamp lights for a sample above the threshold and stays lit until the
// calendar second passes its until-time. A dark lamp needs no clock read to
// stay dark, so quiet frames read no clock at all.
inline void runLampPair(double xL, double xR, double threshold, double hold, double& lampL,
                        double& untilL, double& lampR, double& untilR, ScriptClock now) {
  if (std::fabs(xL) > threshold) {
    lampL = 1.0;
    untilL = finiteOrZero(now() + hold);
  }
  if (std::fabs(xR) > threshold) {
    lampR = 1.0;
    untilR = finiteOrZero(now() + hold);
  }
  if (lampL != 0.0 && now() > untilL) lampL = 0.0;
  if (lampR != 0.0 && now() > untilR) lampR = 0.0;
}
