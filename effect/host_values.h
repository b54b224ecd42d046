// The script's copies of the host values, refreshed by init, block, slider
// and every frame. The host members are sanitised where the host queries are
// stored, so the copies are plain.
#pragma once

#include "effect/effect_state.h"

inline void copyHostValues(EffectState& s) {
  s.sampleRate = s.hostSampleRate;
  s.numInputs = s.hostNumInputs;
  s.blockSize = s.hostBlockSize;
  s.tempo = s.hostTempo;
  s.tsNumerator = s.hostTsNumerator;
  s.tsDenominator = s.hostTsDenominator;
}
