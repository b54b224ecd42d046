// AutoEQ: splits each channel into low, mid and high bands, follows each band's
// peak level and steers the mid and high gains so that their levels stand in
// the target slope's ratio to the low band. The analysis runs in every frame;
// the gains reach the chain only while the stage is switched on.
#include <cmath>

#include "effect/kelvo_effect.h"
#include "effect/one_pole.h"
#include "effect/peak_meter.h"
#include "effect/script_math.h"
#include "effect/script_pair.h"

namespace {

// Which row of the slope table holds, if any.
enum class Slope { kEqual, kWeighted, kNone };

// The gains of one band for both channels, smoothed towards their targets.
Pair smoothed(Pair gain, Pair target, Pair k) { return finiteOrZero((target - gain) * k + gain); }

// Instant speed takes the targets; the others may lag by at most 10 below
// and 2 above, so a jump beyond that is taken at once.
Pair bounded(Pair gain, Pair target) {
  gain = select(_mm_cmpgt_pd(gain, target + both(2.0)), target, gain);
  return select(_mm_cmplt_pd(gain, target - both(10.0)), target, gain);
}

Pair recombine(Pair low, Pair mid, Pair high, Pair midGain, Pair highGain) {
  return finiteOrZero(low + mid * midGain + highGain * high);
}

}  // namespace

void TKelvoEffect::autoEqInit() {
  setSplitter(s.eq.eqHighSplit, s.eq.eqLowSplit, 130.0, 1400.0, s.sampleRate);
}

// Both channels at once, lane by lane; each lane is the scalar step of its
// channel (left lane left, right lane right).
void TKelvoEffect::autoEqFrame() {
  AutoEqState& q = s.eq;
  const Pair x = pairOf(s.chainL, s.chainR);

  // Band split: low = the low split's low-pass, high = input minus the high
  // split's low-pass, mid = input minus both.
  const OnePoleSet& lowSplit = q.eqLowSplit;
  const OnePoleSet& highSplit = q.eqHighSplit;
  const Pair low = finiteOrZero(both(lowSplit.a0) * x -
                                both(lowSplit.b1) * pairOf(q.eqLowStateL, q.eqLowStateR));
  const Pair highState = finiteOrZero(both(highSplit.a0) * x -
                                      both(highSplit.b1) * pairOf(q.eqHighStateL, q.eqHighStateR));
  const Pair high = finiteOrZero(x - highState);
  const Pair mid = finiteOrZero(x - low - high);
  storePair(q.eqLowStateL, q.eqLowStateR, low);
  storePair(q.eqLowL, q.eqLowR, low);
  storePair(q.eqHighStateL, q.eqHighStateR, highState);
  storePair(q.eqHighL, q.eqHighR, high);
  storePair(q.eqMidL, q.eqMidR, mid);

  Slope slope = Slope::kNone;
  if (scriptEquals(s.autoEqSlope, 0.0)) {
    slope = Slope::kEqual;
    q.eqMidWeight = 1.0;
    q.eqHighWeight = 1.0;
  } else if (scriptEquals(s.autoEqSlope, 1.0)) {
    slope = Slope::kWeighted;
    q.eqMidWeight = 1.5;
    q.eqHighWeight = 2.0;
  } else if (scriptEquals(s.autoEqSlope, 2.0)) {
    slope = Slope::kWeighted;
    q.eqMidWeight = 0.75;
    q.eqHighWeight = 0.5;
  }

  // Also the decay of the input meters of the next frame and the output
  // meters of this one.
  const double decay =
      finiteOrZero(cachedExp(q.meterDecayExp, -0.1 / (s.msSamples * s.sampleRate * 0.001)));
  s.meterDecay = decay;

  const double speed = s.autoEqSpeed;
  if (scriptEquals(speed, 0.0)) {
    q.eqSmoothing = finiteOrZero(0.0000000001 * s.sampleRate);
  } else if (scriptEquals(speed, 1.0)) {
    q.eqSmoothing = finiteOrZero(0.000000001 * s.sampleRate);
  } else if (scriptEquals(speed, 2.0)) {
    q.eqSmoothing = finiteOrZero(0.00000001 * s.sampleRate);
  }

  // Envelopes of the band magnitudes.
  const Pair d = both(decay);
  const Pair envLow = holdAndDecay(absOf(low), pairOf(q.envLowL, q.envLowR), d);
  const Pair envMid = holdAndDecay(absOf(mid), pairOf(q.envMidL, q.envMidR), d);
  const Pair envHigh = holdAndDecay(absOf(high), pairOf(q.envHighL, q.envHighR), d);
  storePair(q.envLowL, q.envLowR, envLow);
  storePair(q.envMidL, q.envMidR, envMid);
  storePair(q.envHighL, q.envHighR, envHigh);

  // Targets and gains; a slope outside the table leaves both as they were.
  Pair midTarget = pairOf(q.eqMidTargetL, q.eqMidTargetR);
  Pair highTarget = pairOf(q.eqHighTargetL, q.eqHighTargetR);
  Pair midGain = pairOf(q.eqMidGainL, q.eqMidGainR);
  Pair highGain = pairOf(q.eqHighGainL, q.eqHighGainR);
  if (slope == Slope::kEqual) {
    midTarget = finiteOrZero(envLow / envMid);
    highTarget = finiteOrZero(midTarget * envMid / envHigh);
  } else if (slope == Slope::kWeighted) {
    midTarget = finiteOrZero(envLow / envMid * both(q.eqMidWeight));
    highTarget = finiteOrZero(envMid * midTarget / envHigh * both(q.eqHighWeight));
  }
  if (slope != Slope::kNone) {
    const Pair k = both(q.eqSmoothing);
    midGain = smoothed(midGain, midTarget, k);
    highGain = smoothed(highGain, highTarget, k);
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

  const double midLinked =
      finiteOrZero(scriptMin(16.0, (leftOf(midGain) + rightOf(midGain)) * 0.5));
  const double highLinked =
      finiteOrZero(scriptMin(16.0, (leftOf(highGain) + rightOf(highGain)) * 0.5));
  q.eqMidGainLinked = midLinked;
  q.eqHighGainLinked = highLinked;

  if (!scriptEquals(s.autoEqOn, 1.0)) return;
  const Pair out = scriptEquals(s.stereoLink, 0.0)
                       ? recombine(low, mid, high, midGain, highGain)
                       : recombine(low, mid, high, both(midLinked), both(highLinked));
  storePair(s.chainL, s.chainR, out);
}
