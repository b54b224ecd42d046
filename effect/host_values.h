// The script's copies of the host values, refreshed by init, block, slider
// and every frame.
#pragma once

#include "effect/effect_state.h"

inline void copyHostValues(EffectState& s) {
  s.sampleRate = finiteOrZero(s.hostSampleRate);
  s.numInputs = finiteOrZero(s.hostNumInputs);
  s.blockSize = finiteOrZero(s.hostBlockSize);
  s.tempo = finiteOrZero(s.hostTempo);
  s.tsNumerator = finiteOrZero(s.hostTsNumerator);
  s.tsDenominator = finiteOrZero(s.hostTsDenominator);
}
