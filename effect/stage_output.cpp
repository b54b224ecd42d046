#include "effect/stage_output.h"

#include <cmath>
#include <cstdint>

#include "effect/peak_meter.h"
#include "effect/script_math.h"

namespace {

// One copy of the loudness detector on the frame's level x: a weighting by
// the three-band split at 1000 and 1150 Hz, then the part below 200 Hz dropped.
double runLoudDetector(const EffectState& s, LoudDetector& d, double x) {
  const double low = runOnePole(s.loudLowSplit, x, d.low);
  const double highState = runOnePole(s.loudHighSplit, x, d.high);
  const double high = finiteOrZero(x - highState);
  const double mid = finiteOrZero(x - low - high);
  const double w = finiteOrZero(high + (0.6 * low - mid));

  const double low2 = runOnePole(s.weightLowSplit, w, d.weightLow);
  const double highState2 = runOnePole(s.weightHighSplit, w, d.weightHigh);
  const double high2 = finiteOrZero(w - highState2);
  const double mid2 = finiteOrZero(w - low2 - high2);
  d = {low, highState, low2, highState2};
  return finiteOrZero(high2 + (0.0 * low2 + mid2));
}

// Rises and falls by the fraction k of the distance to the level.
double follow(double f, double y, double k) {
  if (y > f) f = finiteOrZero(k * (y - f) + f);
  if (f > y) f = finiteOrZero(f - k * (f - y));
  return f;
}

// Falls to the target at once, rises by the given step per frame, at most 10000.
double approachTarget(double gain, double target, double rise) {
  if (gain > target) gain = target;
  gain = finiteOrZero(gain + rise);
  if (gain > 10000.0) gain = 10000.0;
  return gain;
}

double clampToCeiling(double x, double ceiling) {
  return finiteOrZero(scriptMin(scriptMax(x, -ceiling), ceiling));
}

void runLoudness(EffectState& s, double& chainL, double& chainR) {
  const double x = finiteOrZero(scriptMax(scriptAbs(chainL), scriptAbs(chainR)));
  s.loudInput = x;
  // The two copies of the detector start equal (zeroed by open, left alone by
  // init), take the same input and the same coefficients, and so stay equal
  // to the bit, as do their followers, targets and gains: copy B and the
  // right channel take copy A's and the left channel's values.
  const double a = runLoudDetector(s, s.loudStateA, x);
  s.loudStateB = s.loudStateA;
  const double y = finiteOrZero(scriptAbs(a));
  const double k = finiteOrZero(0.000441 / (0.0001 * s.sampleRate));
  const double followed = follow(s.loudFollowA, y, k);
  s.loudFollowA = followed;
  s.loudFollowB = followed;
  const double target = finiteOrZero(s.loudnessTarget / (followed + 0.000001));
  s.loudTargetL = target;
  s.loudTargetR = target;
  const double gain = approachTarget(s.loudGainL, target, s.loudnessRise);
  s.loudGainL = gain;
  s.loudGainR = gain;

  if (scriptEquals(s.loudnessOn, 1.0)) {
    chainL = clampToCeiling(gain * chainL, s.ceiling);
    chainR = clampToCeiling(gain * chainR, s.ceiling);
  }
}

// y = 0.999 y + x - previous x.
void runDcBlocker(double& chain, double& in, double& out) {
  out = finiteOrZero(out * 0.999 + chain - in);
  in = chain;
  chain = out;
}

// Rounds up to a whole thousandth, then lowers by 0 to 0.001.
void runNoiseFloor(EffectState& s, double& chainL, double& chainR) {
  const double noiseL = finiteOrZero(nextNoiseInteger(s.noiseSeed) / 32767.0 * 0.001);
  const double noiseR = finiteOrZero(nextNoiseInteger(s.noiseSeed) / 32767.0 * 0.001);
  s.noiseL = noiseL;
  s.noiseR = noiseR;
  chainL = finiteOrZero(std::ceil(chainL * 1000.0) * 0.001 - noiseL);
  chainR = finiteOrZero(std::ceil(chainR * 1000.0) * 0.001 - noiseR);
}

}  // namespace

int32_t nextNoiseInteger(double& seed) {
  // A 32-bit linear congruential generator; its bits 16 to 30 are uniform over
  // 0 to 32767. The state is a whole number below 2^32, exact in a double.
  const uint32_t next = static_cast<uint32_t>(seed) * 214013u + 2531011u;
  seed = static_cast<double>(next);
  return static_cast<int32_t>((next >> 16) & 0x7FFFu);
}

void runOutputStage(EffectState& s, ScriptClock now) {
  double chainL = s.chainL;
  double chainR = s.chainR;
  runLoudness(s, chainL, chainR);
  runDcBlocker(chainL, s.dcInL, s.dcOutL);
  runDcBlocker(chainR, s.dcInR, s.dcOutR);
  if (scriptEquals(s.noiseOn, 1.0)) runNoiseFloor(s, chainL, chainR);

  // The meters and lamps see the signal before the ceiling, so a CLIP lamp
  // lights exactly when the ceiling cuts a sample.
  const double decay = s.meterDecay;
  const double ceiling = s.ceiling;
  runPeakEnvelopes(chainL, chainR, decay, s.outPeakL, s.outPeakR);
  runLampPair(chainL, chainR, ceiling, s.lampHold, s.outClipL, s.outClipUntilL, s.outClipR,
              s.outClipUntilR, now);
  s.chainL = clampToCeiling(chainL, ceiling);
  s.chainR = clampToCeiling(chainR, ceiling);
}
