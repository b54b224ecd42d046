// AutoEQ: splits each channel into low, mid and high bands, follows each band's
// peak level and steers the mid and high gains so that their levels stand in
// the target slope's ratio to the low band. The analysis runs in every frame;
// the gains reach the chain only while the stage is switched on.
#include <cmath>

#include "effect/kelvo_effect.h"
#include "effect/one_pole.h"
#include "effect/peak_meter.h"
#include "effect/script_math.h"
#include "effect/sanitiser.h"
#include "effect/script_pair.h"

namespace {

// Which row of the slope table holds, if any.
enum class Slope { kEqual, kWeighted, kNone };

// The members the stage both reads and writes, as the frame found them.
struct EqInput {
  Pair chain, lowState, highState;
  Pair envLow, envMid, envHigh;
  Pair midTarget, highTarget, midGain, highGain;
  double midWeight, highWeight, smoothing;
};

EqInput eqInput(const EffectState& s) {
  const AutoEqState& q = s.eq;
  return {pairOf(s.chainL, s.chainR),
          pairOf(q.eqLowStateL, q.eqLowStateR),
          pairOf(q.eqHighStateL, q.eqHighStateR),
          pairOf(q.envLowL, q.envLowR),
          pairOf(q.envMidL, q.envMidR),
          pairOf(q.envHighL, q.envHighR),
          pairOf(q.eqMidTargetL, q.eqMidTargetR),
          pairOf(q.eqHighTargetL, q.eqHighTargetR),
          pairOf(q.eqMidGainL, q.eqMidGainR),
          pairOf(q.eqHighGainL, q.eqHighGainR),
          q.eqMidWeight,
          q.eqHighWeight,
          q.eqSmoothing};
}

// Instant speed takes the targets; the others may lag by at most 10 below
// and 2 above, so a jump beyond that is taken at once.
Pair bounded(Pair gain, Pair target) {
  gain = select(_mm_cmpgt_pd(gain, target + both(2.0)), target, gain);
  return select(_mm_cmplt_pd(gain, target - both(10.0)), target, gain);
}

// One frame from `in`, both channels as pairs, lane by lane the scalar steps
// of each channel. It writes the same members whichever way it goes.
template <class Keep>
void eqFrame(const EqInput& in, double decay, EffectState& s, Keep& keep) {
  AutoEqState& q = s.eq;
  const Pair x = in.chain;

  // Band split: low = the low split's low-pass, high = input minus the high
  // split's low-pass, mid = input minus both.
  const OnePoleSet& lowSplit = q.eqLowSplit;
  const OnePoleSet& highSplit = q.eqHighSplit;
  const Pair low = keep(both(lowSplit.a0) * x - both(lowSplit.b1) * in.lowState);
  const Pair highState = keep(both(highSplit.a0) * x - both(highSplit.b1) * in.highState);
  const Pair high = keep(x - highState);
  const Pair mid = keep(x - low - high);
  storePair(q.eqLowStateL, q.eqLowStateR, low);
  storePair(q.eqLowL, q.eqLowR, low);
  storePair(q.eqHighStateL, q.eqHighStateR, highState);
  storePair(q.eqHighL, q.eqHighR, high);
  storePair(q.eqMidL, q.eqMidR, mid);

  Slope slope = Slope::kNone;
  double midWeight = in.midWeight, highWeight = in.highWeight;
  if (scriptEquals(s.autoEqSlope, 0.0)) {
    slope = Slope::kEqual;
    midWeight = highWeight = 1.0;
  } else if (scriptEquals(s.autoEqSlope, 1.0)) {
    slope = Slope::kWeighted;
    midWeight = 1.5;
    highWeight = 2.0;
  } else if (scriptEquals(s.autoEqSlope, 2.0)) {
    slope = Slope::kWeighted;
    midWeight = 0.75;
    highWeight = 0.5;
  }
  q.eqMidWeight = midWeight;
  q.eqHighWeight = highWeight;

  const double speed = s.autoEqSpeed;
  double smoothing = in.smoothing;
  if (scriptEquals(speed, 0.0)) {
    smoothing = keep(0.0000000001 * s.sampleRate);
  } else if (scriptEquals(speed, 1.0)) {
    smoothing = keep(0.000000001 * s.sampleRate);
  } else if (scriptEquals(speed, 2.0)) {
    smoothing = keep(0.00000001 * s.sampleRate);
  }
  q.eqSmoothing = smoothing;

  // Envelopes of the band magnitudes: the larger of the magnitude and the
  // envelope, decayed by one frame.
  const Pair d = both(decay);
  const Pair envLow = keep(aboveOr(absOf(low), in.envLow) * d);
  const Pair envMid = keep(aboveOr(absOf(mid), in.envMid) * d);
  const Pair envHigh = keep(aboveOr(absOf(high), in.envHigh) * d);
  storePair(q.envLowL, q.envLowR, envLow);
  storePair(q.envMidL, q.envMidR, envMid);
  storePair(q.envHighL, q.envHighR, envHigh);

  // Targets and gains; a slope outside the table leaves both as they were.
  Pair midTarget = in.midTarget, highTarget = in.highTarget;
  Pair midGain = in.midGain, highGain = in.highGain;
  if (slope == Slope::kEqual) {
    midTarget = keep(envLow / envMid);
    highTarget = keep(midTarget * envMid / envHigh);
  } else if (slope == Slope::kWeighted) {
    midTarget = keep(envLow / envMid * both(midWeight));
    highTarget = keep(envMid * midTarget / envHigh * both(highWeight));
  }
  if (slope != Slope::kNone) {
    const Pair k = both(smoothing);
    midGain = keep((midTarget - midGain) * k + midGain);
    highGain = keep((highTarget - highGain) * k + highGain);
  }
  if (scriptEquals(speed, 2.0)) {
    midGain = midTarget;
    highGain = highTarget;
  } else {
    midGain = bounded(midGain, midTarget);
    highGain = bounded(highGain, highTarget);
  }
  storePair(q.eqMidTargetL, q.eqMidTargetR, midTarget);
  storePair(q.eqHighTargetL, q.eqHighTargetR, highTarget);
  storePair(q.eqMidGainL, q.eqMidGainR, midGain);
  storePair(q.eqHighGainL, q.eqHighGainR, highGain);

  const double midLinked = keep(scriptMin(16.0, (leftOf(midGain) + rightOf(midGain)) * 0.5));
  const double highLinked = keep(scriptMin(16.0, (leftOf(highGain) + rightOf(highGain)) * 0.5));
  q.eqMidGainLinked = midLinked;
  q.eqHighGainLinked = highLinked;

  // The gains reach the chain only while the stage is on; linked stereo uses
  // the capped means.
  Pair chain = x;
  if (scriptEquals(s.autoEqOn, 1.0)) {
    const bool own = scriptEquals(s.stereoLink, 0.0);
    const Pair m = own ? midGain : both(midLinked);
    const Pair h = own ? highGain : both(highLinked);
    chain = keep(low + mid * m + h * high);
  }
  storePair(s.chainL, s.chainR, chain);
}

}  // namespace

void TKelvoEffect::autoEqInit() {
  setSplitter(s.eq.eqHighSplit, s.eq.eqLowSplit, 130.0, 1400.0, s.sampleRate);
}

void TKelvoEffect::autoEqFrame() {
  // Also the decay of the input meters of the next frame and the output
  // meters of this one.
  const double decay =
      finiteOrZero(cachedExp(s.eq.meterDecayExp, -0.1 / (s.msSamples * s.sampleRate * 0.001)));
  s.meterDecay = decay;
  const EqInput in = eqInput(s);
  sanitised([&](auto& keep) { eqFrame(in, decay, s, keep); });
}
