// Script variables of the AutoEQ stage (all 64-bit floats, zeroed by open).
#pragma once

#include "effect/one_pole.h"
#include "effect/script_math.h"

struct AutoEqState {
  // Band splitters, set by init from the sample rate.
  OnePoleSet eqHighSplit;  // high band = input minus this low-pass
  OnePoleSet eqLowSplit;   // low band = this low-pass

  // Filter states and the three bands of each channel.
  double eqLowStateL;
  double eqLowStateR;
  double eqHighStateL;
  double eqHighStateR;
  double eqLowL;
  double eqLowR;
  double eqMidL;
  double eqMidR;
  double eqHighL;
  double eqHighR;

  // Target slope weights and the gains' smoothing factor.
  double eqMidWeight;
  double eqHighWeight;
  double eqSmoothing;
  ResultCache meterDecayExp;  // exp of the last decay exponent seen

  // Peak envelopes of the band magnitudes.
  double envLowL;
  double envMidL;
  double envHighL;
  double envLowR;
  double envMidR;
  double envHighR;

  // Targets and gains of each channel, and the capped means for linked stereo.
  double eqMidTargetL;
  double eqHighTargetL;
  double eqMidTargetR;
  double eqHighTargetR;
  double eqMidGainL;
  double eqHighGainL;
  double eqMidGainR;
  double eqHighGainR;
  double eqMidGainLinked;
  double eqHighGainLinked;
};
