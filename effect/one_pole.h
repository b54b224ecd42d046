// One-pole low-pass coefficient set: y = a0 x - b1 y, that is y = (1 - c) x + c y.
#pragma once

struct OnePoleSet {
  double cutoff;  // Hz
  double c;       // exp(-2 pi cutoff / sampleRate)
  double a0;      // 1 - c
  double b1;      // -c
};
