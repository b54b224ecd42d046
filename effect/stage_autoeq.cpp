// AutoEQ: splits each channel into low, mid and high bands, follows each band's
// peak level and steers the mid and high gains so that their levels stand in
// the target slope's ratio to the low band. The analysis runs in every frame;
// the gains reach the chain only while the stage is switched on.
#include <cmath>

#include "effect/kelvo_effect.h"
#include "effect/one_pole.h"
#include "effect/peak_meter.h"
#include "effect/script_math.h"

namespace {

// One channel's analysis state, worked on in registers and stored once.
struct EqChannel {
  double envLow, envMid, envHigh;
  double midTarget, highTarget;
  double midGain, highGain;
};

// Which row of the slope table holds, if any.
enum class Slope { kEqual, kWeighted, kNone };

double smoothed(double gain, double target, double k) {
  return finiteOrZero((target - gain) * k + gain);
}

// Envelopes, targets, smoothing and bounds of one channel.
inline void followChannel(EqChannel& ch, Slope slope, bool instant, double decay, double midWeight,
                          double highWeight, double smoothing, double low, double mid,
                          double high) {
  ch.envLow = holdAndDecay(std::fabs(low), ch.envLow, decay);
  ch.envMid = holdAndDecay(std::fabs(mid), ch.envMid, decay);
  ch.envHigh = holdAndDecay(std::fabs(high), ch.envHigh, decay);

  // A slope outside the table leaves targets and gains as they were.
  if (slope == Slope::kEqual) {
    ch.midTarget = finiteOrZero(ch.envLow / ch.envMid);
    ch.highTarget = finiteOrZero(ch.midTarget * ch.envMid / ch.envHigh);
  } else if (slope == Slope::kWeighted) {
    ch.midTarget = finiteOrZero(ch.envLow / ch.envMid * midWeight);
    ch.highTarget = finiteOrZero(ch.envMid * ch.midTarget / ch.envHigh * highWeight);
  }
  if (slope != Slope::kNone) {
    ch.midGain = smoothed(ch.midGain, ch.midTarget, smoothing);
    ch.highGain = smoothed(ch.highGain, ch.highTarget, smoothing);
  }

  // Instant speed takes the targets; the others may lag by at most 10 below
  // and 2 above, so a jump beyond that is taken at once.
  if (instant) {
    ch.midGain = ch.midTarget;
    ch.highGain = ch.highTarget;
    return;
  }
  if (ch.midGain > ch.midTarget + 2.0) ch.midGain = ch.midTarget;
  if (ch.highGain > ch.highTarget + 2.0) ch.highGain = ch.highTarget;
  if (ch.midGain < ch.midTarget - 10.0) ch.midGain = ch.midTarget;
  if (ch.highGain < ch.highTarget - 10.0) ch.highGain = ch.highTarget;
}

double recombine(double low, double mid, double high, double midGain, double highGain) {
  return finiteOrZero(low + mid * midGain + highGain * high);
}

}  // namespace

void TKelvoEffect::autoEqInit() {
  setSplitter(s.eq.eqHighSplit, s.eq.eqLowSplit, 130.0, 1400.0, s.sampleRate);
}

void TKelvoEffect::autoEqFrame() {
  AutoEqState& q = s.eq;
  const double l = s.chainL;
  const double r = s.chainR;

  // The band split, in locals so that nothing is read back from the record.
  const OnePoleSet lowSplit = q.eqLowSplit;
  const OnePoleSet highSplit = q.eqHighSplit;
  const double lowL = runOnePole(lowSplit, l, q.eqLowStateL);
  const double lowR = runOnePole(lowSplit, r, q.eqLowStateR);
  const double highStateL = runOnePole(highSplit, l, q.eqHighStateL);
  const double highL = finiteOrZero(l - highStateL);
  const double highStateR = runOnePole(highSplit, r, q.eqHighStateR);
  const double highR = finiteOrZero(r - highStateR);
  const double midL = finiteOrZero(l - lowL - highL);
  const double midR = finiteOrZero(r - lowR - highR);
  q.eqLowStateL = lowL;
  q.eqLowL = lowL;
  q.eqLowStateR = lowR;
  q.eqLowR = lowR;
  q.eqHighStateL = highStateL;
  q.eqHighL = highL;
  q.eqHighStateR = highStateR;
  q.eqHighR = highR;
  q.eqMidL = midL;
  q.eqMidR = midR;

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
  const bool instant = scriptEquals(speed, 2.0);
  const double midWeight = q.eqMidWeight, highWeight = q.eqHighWeight;
  const double smoothing = q.eqSmoothing;

  EqChannel left{q.envLowL,     q.envMidL,      q.envHighL,  q.eqMidTargetL,
                 q.eqHighTargetL, q.eqMidGainL, q.eqHighGainL};
  EqChannel right{q.envLowR,     q.envMidR,      q.envHighR,  q.eqMidTargetR,
                  q.eqHighTargetR, q.eqMidGainR, q.eqHighGainR};
  followChannel(left, slope, instant, decay, midWeight, highWeight, smoothing, lowL, midL, highL);
  followChannel(right, slope, instant, decay, midWeight, highWeight, smoothing, lowR, midR, highR);
  q.envLowL = left.envLow;
  q.envMidL = left.envMid;
  q.envHighL = left.envHigh;
  q.eqMidTargetL = left.midTarget;
  q.eqHighTargetL = left.highTarget;
  q.eqMidGainL = left.midGain;
  q.eqHighGainL = left.highGain;
  q.envLowR = right.envLow;
  q.envMidR = right.envMid;
  q.envHighR = right.envHigh;
  q.eqMidTargetR = right.midTarget;
  q.eqHighTargetR = right.highTarget;
  q.eqMidGainR = right.midGain;
  q.eqHighGainR = right.highGain;

  const double midLinked = finiteOrZero(scriptMin(16.0, (left.midGain + right.midGain) * 0.5));
  const double highLinked = finiteOrZero(scriptMin(16.0, (left.highGain + right.highGain) * 0.5));
  q.eqMidGainLinked = midLinked;
  q.eqHighGainLinked = highLinked;

  if (!scriptEquals(s.autoEqOn, 1.0)) return;
  if (scriptEquals(s.stereoLink, 0.0)) {
    s.chainL = recombine(lowL, midL, highL, left.midGain, left.highGain);
    s.chainR = recombine(lowR, midR, highR, right.midGain, right.highGain);
  } else {
    s.chainL = recombine(lowL, midL, highL, midLinked, highLinked);
    s.chainR = recombine(lowR, midR, highR, midLinked, highLinked);
  }
}
