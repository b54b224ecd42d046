// Script variables of the asymmetry tracker (all 64-bit floats, zeroed by open).
#pragma once

#include "effect/script_math.h"

struct TrackerState {
  // Constants set by init from the sample rate.
  double fftOrder;        // the transform has 2^(10 + fftOrder) points
  double trackerDecay;    // decay step of the peak envelopes (re-chosen every frame)
  double trackerStep;     // base step of the angle per frame
  double activityWindow;  // frames of the 20 ms activity window

  // Transform blocks in script memory.
  double fftSize;       // 2^(10 + fftOrder), whole
  double fftSizeInUse;  // size the window was built for; -1 forces a rebuild
  double windowBase;    // rising half of the Blackman window
  double bufferA;       // block being filled (first half) and transformed
  double bufferB;       // block being filled (second half)
  double fillPos;       // place of the current frame in the blocks, in doubles
  double windowStep;    // 2 pi / fftSizeInUse
  ResultCache fftSizePow;  // 2^(10 + fftOrder) for the last order seen

  // The rotation.
  double asymmetryAngle;  // degrees, -180 to 180
  double rotCos;  // cos and sin of the turn, set when a block is transformed
  double rotSin;

  // Peak envelopes of the output and their asymmetry.
  double posPeakL;
  double negPeakL;
  double posPeakR;
  double negPeakR;
  double asymL;
  double asymR;
  double asymSum;
  double asymStep;

  // Activity over the 20 ms window.
  double activityCount;
  double activityMaxL;
  double activityMinL;
  double activityMaxR;
  double activityMinR;
  double activityL;
  double activityR;
};
