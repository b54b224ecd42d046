// Script variables of the processing chain (all 64-bit floats, zeroed by open).
// The tracker and AutoEQ keep what only they use in records of their own; what
// they share with the rest of the chain lives here.
#pragma once

#include "effect/autoeq_state.h"
#include "effect/one_pole.h"
#include "effect/script_math.h"
#include "effect/tracker_state.h"

// The four one-pole states of one copy of the loudness detector.
struct LoudDetector {
  double low;         // loudLowSplit low-pass of the level
  double high;        // loudHighSplit low-pass of the level
  double weightLow;   // weightLowSplit low-pass of the weighted level
  double weightHigh;  // weightHighSplit low-pass of the weighted level
};

// The last gain above 1 and the last below 1 (0 included) of one channel in a
// block, each with whether the block had one: what the gain displays show.
struct GainShown {
  double above, below;
  double hasAbove, hasBelow;
};

struct EffectState {
  // Host values: members written from the host queries, and the script copies.
  double hostSampleRate, sampleRate;
  double hostNumInputs, numInputs;
  double hostBlockSize, blockSize;
  double hostTempo, tempo;
  double hostTsNumerator, tsNumerator;
  double hostTsDenominator, tsDenominator;
  double playState;     // 1 playing, + 4 recording
  double beatPosition;  // quarter notes

  // Block section: display refresh throttle and latency report.
  double displayDirty;        // a frame ran since the last refresh request
  double lastDisplayRefresh;  // time of day in seconds
  double latencySamples;      // 8192 while the tracker is on, else 0
  double reportedLatency;     // last value handed to the host
  double serialIndex;         // loop variable of the state section

  // Rates derived from the sample rate.
  double msSamples;      // samples per millisecond
  double windowSamples;  // the glue's 300 ms window

  // Switches, copied from the sliders at the start of every frame.
  double stereoLink, midSide;
  double toneOn, trackerOn, slackOn, noiseOn, loudnessOn;
  double autoEqOn, autoEqSpeed, autoEqSlope;
  double maxBoostDb;

  // The frame's left and right sample as it passes from stage to stage.
  double chainL, chainR;

  // Test tone.
  double toneAmplitude, tonePhaseStep, tonePhase;

  // Peak meters and lamps, input and output.
  double meterDecay;  // per-frame decay of every peak envelope
  double lampHold;    // seconds a lamp stays lit
  double ceiling;     // lamp threshold and clip level
  double inPeakL, inPeakR, inPeakDbL, inPeakDbR;
  double inHotL, inHotR, inHotUntilL, inHotUntilR;
  double outPeakL, outPeakR, outPeakDbL, outPeakDbR;
  double outClipL, outClipR, outClipUntilL, outClipUntilR;

  // Glue: release, envelope trackers (on the signal + 1), centre and skew.
  double releaseExp, releaseCoef;
  double maxL, minL, minMirrorL, minRiseL;  // minMirror = 2 - min, minRise = 2 - max(1, ...)
  double maxR, minR, minMirrorR, minRiseR;
  double spreadL, spreadR, centreL, centreR, skewNowL, skewNowR;
  double glueCount, skewSumL, skewSumR, skewL, skewR, skewSmoothL, skewSmoothR;
  double gainL, gainR;

  // Glue: slow averaging of the spread and its blend by the strength.
  double slackWindow, slackCount, spreadSumL, spreadSumR, avgSpreadL, avgSpreadR;
  double slackL, slackR, mixL, mixR;

  // Gain display values in the script's decibels.
  double gainDbL, reductionDbL, gainDbR, reductionDbR;

  // Stereo ratio of the decoded channels.
  double sumEnv, diffEnv, stereoRatioSmooth;

  // Loudness stage: coefficient sets, the two detector copies, followers, gains.
  double loudnessTarget, loudnessRise;
  OnePoleSet loudHighSplit, loudLowSplit, weightHighSplit, weightLowSplit;
  double loudInput;
  LoudDetector loudStateA, loudStateB;
  double loudFollowA, loudFollowB;
  double loudTargetL, loudTargetR, loudGainL, loudGainR;

  // DC blocker and noise floor.
  double dcInL, dcInR, dcOutL, dcOutR;
  double noiseL, noiseR;
  double noiseSeed;  // state of the instance's own 15-bit generator

  // Results kept between frames (not script variables): the release
  // coefficient (of the slider's exponent and of the fast one) and the boost
  // limit.
  ResultCache releaseCoefCache, fastReleaseCoefCache, boostLimitCache;

  // What the frames of the current block left for the display values, which
  // the block's end works out (not script variables).
  double displayFramesRan;  // 1 once a frame ran since the last block end
  GainShown gainShownL, gainShownR;

  TrackerState tracker;  // asymmetry tracker
  AutoEqState eq;        // three-band automatic equaliser
};
