// The init section: host values, switches, and every constant and
// coefficient of the chain from the sample rate. Runs at every resume.
#include <cmath>

#include "binding/quill.h"
#include "effect/host_values.h"
#include "effect/kelvo_effect.h"
#include "effect/script_pi.h"

void TKelvoEffect::doInit() {
  frameRate = 30.0;
  g.colorRed = 0.0;
  g.colorGreen = 0.0;
  g.colorBlue = 0.0;
  g.colorAlpha = 0.0;

  s.hostSampleRate = finiteOrZero(quillGetSampleRate(plugin));
  s.hostNumInputs = quillGetNumInputs(plugin);
  s.hostBlockSize = quillGetBlockSize(plugin);
  s.hostTempo = finiteOrZero(quillGetTempo(plugin));
  copyHostValues(s);
  const double rate = s.sampleRate;

  // Switches and the states that start away from 0.
  s.dcInL = 0.0;
  s.dcInR = 0.0;
  s.dcOutL = 0.0;
  s.dcOutR = 0.0;
  s.midSide = 0.0;
  s.noiseOn = 0.0;
  s.stereoLink = 1.0;
  s.slackOn = 0.0;
  s.autoEqOn = 0.0;
  s.autoEqSlope = 0.0;
  s.toneOn = 0.0;

  // Tone: -15 in the script's decibels, 997 Hz.
  s.toneAmplitude = finiteOrZero(std::pow(2.0, -15.0 / 6.0));
  s.tonePhaseStep = finiteOrZero(2.0 * kPi * 997.0 / rate);

  s.msSamples = finiteOrZero(rate * 0.001);
  s.windowSamples = finiteOrZero(300.0 * s.msSamples);
  s.maxBoostDb = 24.0;
  s.releaseCoef = finiteOrZero(std::exp(-0.001 / (s.msSamples * rate * 0.001)));
  s.meterDecay = finiteOrZero(std::exp(-0.02 / (s.msSamples * rate * 0.001)));
  s.lampHold = 2.0;
  s.ceiling = finiteOrZero(std::pow(2.0, -1.0 / 60.0));  // -0.1 in the script's decibels

  trackerInit();

  s.glueCount = 0.0;
  s.maxL = 1.0;
  s.minL = 1.0;
  s.minMirrorL = 1.0;
  s.minRiseL = 1.0;
  s.maxR = 1.0;
  s.minR = 1.0;
  s.minMirrorR = 1.0;
  s.minRiseR = 1.0;

  s.autoEqSpeed = 0.0;
  autoEqInit();

  s.loudnessOn = 0.0;
  s.loudnessTarget = 0.0193;
  s.loudnessRise = finiteOrZero(0.000441 / (0.01 * rate));
  setSplitter(s.loudHighSplit, s.loudLowSplit, 1000.0, 1150.0, rate);
  setSplitter(s.weightHighSplit, s.weightLowSplit, 200.0, 200.0, rate);
}
