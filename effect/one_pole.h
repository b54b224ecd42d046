// One-pole low-pass coefficient set: y = a0 x - b1 y, that is y = (1 - c) x + c y.
#pragma once

#include <cmath>

#include "effect/script_pi.h"
#include "runtime/script_value.h"

struct OnePoleSet {
  double cutoff;  // Hz
  double c;       // exp(-2 pi cutoff / sampleRate)
  double a0;      // 1 - c
  double b1;      // -c
};

inline void setOnePole(OnePoleSet& set, double cutoff, double sampleRate) {
  set.cutoff = finiteOrZero(cutoff);
  set.c = finiteOrZero(std::exp(-2.0 * kPi * set.cutoff / sampleRate));
  set.a0 = finiteOrZero(1.0 - set.c);
  set.b1 = finiteOrZero(-set.c);
}

// The three-band splitter's pair for nominal frequencies lo and hi: the high
// set's cutoff is hi held between 1 and the sample rate, the low set's the
// least of lo, the sample rate and hi.
inline void setSplitter(OnePoleSet& high, OnePoleSet& low, double lo, double hi,
                        double sampleRate) {
  setOnePole(high, std::fmax(std::fmin(hi, sampleRate), 1.0), sampleRate);
  setOnePole(low, std::fmin(std::fmin(lo, sampleRate), hi), sampleRate);
}

// One step of the low-pass: the new state.
inline double runOnePole(const OnePoleSet& set, double x, double state) {
  return finiteOrZero(set.a0 * x - set.b1 * state);
}
