// Script variables of the processing chain (all 64-bit floats, zeroed by open).
#pragma once

#include "effect/autoeq_state.h"
#include "effect/tracker_state.h"

struct EffectState {
  double sampleRate;
  double msSamples;
  double chainL, chainR;
  double stereoLink, trackerOn, autoEqOn, autoEqSpeed, autoEqSlope, meterDecay;

  TrackerState tracker;  // asymmetry tracker
  AutoEqState eq;        // three-band automatic equaliser
};
