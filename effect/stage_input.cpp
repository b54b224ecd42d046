/*
 * The stages work in place on chainL and chainR: the tone, when on, replaces them before the peak
 * envelopes and lamps measure them, while the stereo ratio only reads them. Mid/side encoding and
 * decoding test the same switch, so it must not change between the two calls. The decays come from
 * other stages: meterDecay from autoEqFrame, releaseCoef from runRelease.
 */
#include "effect/stage_input.h"

#include <cmath>

#include "effect/peak_meter.h"
#include "effect/script_math.h"
#include "effect/script_pi.h"
#include "platform/os/cosine.h"

namespace {

constexpr double kTwoPi = 2.0 * kPi;

// 997 Hz sine from its peak; it replaces the input of both channels.
void runTestTone(EffectState& s) {
  const double tone = finiteOrZero(osCos(s.tonePhase) * s.toneAmplitude);
  s.chainL = tone;
  s.chainR = tone;
  s.tonePhase = finiteOrZero(s.tonePhase + s.tonePhaseStep);
  // One subtraction is enough only while the step is no more than a full turn.
  if (s.tonePhase >= kTwoPi) s.tonePhase = finiteOrZero(s.tonePhase - kTwoPi);
}

}  // namespace

void runInputStage(EffectState& s, ScriptClock now) {
  if (scriptEquals(s.toneOn, 1.0)) runTestTone(s);
  runPeakEnvelopes(s.chainL, s.chainR, s.meterDecay, s.inPeakL, s.inPeakR);
  runLampPair(s.chainL, s.chainR, s.ceiling, s.lampHold, s.inHotL, s.inHotUntilL, s.inHotR,
              s.inHotUntilR, now);
}

void encodeMidSide(EffectState& s) {
  if (!scriptEquals(s.midSide, 1.0)) return;
  // 0.8 and 0.2 become 0.5 and 0.3; decoding with slider 16 at 1 gives 0.8 and 0.2 back.
  const double mid = finiteOrZero((s.chainL + s.chainR) * 0.5);
  const double side = finiteOrZero((s.chainL - s.chainR) * 0.5);
  s.chainL = mid;
  s.chainR = side;
}

void decodeMidSide(EffectState& s, double* sliders) {
  if (!scriptEquals(s.midSide, 1.0)) return;
  const double k = sliders[16];
  const double left = finiteOrZero(s.chainL + k * s.chainR);
  const double right = finiteOrZero(s.chainL - s.chainR * k);
  s.chainL = left;
  s.chainR = right;
}

void runStereoRatio(EffectState& s, double* sliders) {
  // In locals, the sliders written last: a slider write would otherwise make
  // the compiler read the members back.
  const double l = s.chainL, r = s.chainR;
  const double decay = finiteOrZero(0.99999 * s.releaseCoef);
  const double sumEnv = holdAndDecay(scriptAbs(l + r), s.sumEnv, decay);
  const double diffEnv = holdAndDecay(scriptAbs(l - r), s.diffEnv, decay);
  // The floor keeps identical channels from dividing by zero; their ratio then ends at the cap of
  // 2 unless the sum is tiny too.
  const double ratio =
      finiteOrZero(scriptMax(0.0, scriptMin(2.0, sumEnv / scriptMax(0.000001, diffEnv))));
  s.sumEnv = sumEnv;
  s.diffEnv = diffEnv;

  // Drifts towards the ratio by a step that scales with the sample rate.
  const double step = finiteOrZero(0.0000000001 * s.sampleRate);
  double smooth = s.stereoRatioSmooth;
  // The second test sees what the first wrote, so a rise past the ratio is stepped back in the
  // same frame.
  if (ratio > smooth) smooth = finiteOrZero(smooth + step + (ratio - smooth) * step);
  if (smooth > ratio) smooth = finiteOrZero(smooth - step + (ratio - smooth) * step);
  s.stereoRatioSmooth = smooth;

  sliders[28] = sumEnv;
  sliders[29] = diffEnv;
  sliders[31] = ratio;
  sliders[32] = smooth;
}
