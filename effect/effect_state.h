// Script variables of the processing chain (all 64-bit floats, zeroed by open).
#pragma once

struct EffectState {
  double sampleRate;
};
