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

// One channel's analysis state, as references into the stage's record.
struct EqChannel {
  double& envLow;
  double& envMid;
  double& envHigh;
  double& midTarget;
  double& highTarget;
  double& midGain;
  double& highGain;
};

double smoothed(double gain, double target, double k) {
  return finiteOrZero((target - gain) * k + gain);
}

// Envelopes, targets, smoothing and bounds of one channel.
void followChannel(const AutoEqState& q, const EffectState& s, EqChannel ch, double low, double mid,
                   double high) {
  ch.envLow = holdAndDecay(std::fabs(low), ch.envLow, s.meterDecay);
  ch.envMid = holdAndDecay(std::fabs(mid), ch.envMid, s.meterDecay);
  ch.envHigh = holdAndDecay(std::fabs(high), ch.envHigh, s.meterDecay);

  // A slope outside the table leaves targets and gains as they were.
  bool retarget = true;
  if (scriptEquals(s.autoEqSlope, 0.0)) {
    ch.midTarget = finiteOrZero(ch.envLow / ch.envMid);
    ch.highTarget = finiteOrZero(ch.midTarget * ch.envMid / ch.envHigh);
  } else if (scriptEquals(s.autoEqSlope, 1.0) || scriptEquals(s.autoEqSlope, 2.0)) {
    ch.midTarget = finiteOrZero(ch.envLow / ch.envMid * q.eqMidWeight);
    ch.highTarget = finiteOrZero(ch.envMid * ch.midTarget / ch.envHigh * q.eqHighWeight);
  } else {
    retarget = false;
  }
  if (retarget) {
    ch.midGain = smoothed(ch.midGain, ch.midTarget, q.eqSmoothing);
    ch.highGain = smoothed(ch.highGain, ch.highTarget, q.eqSmoothing);
  }

  // Instant speed takes the targets; the others may lag by at most 10 below
  // and 2 above, so a jump beyond that is taken at once.
  if (scriptEquals(s.autoEqSpeed, 2.0)) {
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

  q.eqLowStateL = runOnePole(q.eqLowSplit, l, q.eqLowStateL);
  q.eqLowL = q.eqLowStateL;
  q.eqLowStateR = runOnePole(q.eqLowSplit, r, q.eqLowStateR);
  q.eqLowR = q.eqLowStateR;
  q.eqHighStateL = runOnePole(q.eqHighSplit, l, q.eqHighStateL);
  q.eqHighL = finiteOrZero(l - q.eqHighStateL);
  q.eqHighStateR = runOnePole(q.eqHighSplit, r, q.eqHighStateR);
  q.eqHighR = finiteOrZero(r - q.eqHighStateR);
  q.eqMidL = finiteOrZero(l - q.eqLowL - q.eqHighL);
  q.eqMidR = finiteOrZero(r - q.eqLowR - q.eqHighR);

  if (scriptEquals(s.autoEqSlope, 0.0)) {
    q.eqMidWeight = 1.0;
    q.eqHighWeight = 1.0;
  } else if (scriptEquals(s.autoEqSlope, 1.0)) {
    q.eqMidWeight = 1.5;
    q.eqHighWeight = 2.0;
  } else if (scriptEquals(s.autoEqSlope, 2.0)) {
    q.eqMidWeight = 0.75;
    q.eqHighWeight = 0.5;
  }

  // Also the decay of the input meters of the next frame and the output
  // meters of this one.
  s.meterDecay =
      finiteOrZero(cachedExp(q.meterDecayExp, -0.1 / (s.msSamples * s.sampleRate * 0.001)));

  if (scriptEquals(s.autoEqSpeed, 0.0)) {
    q.eqSmoothing = finiteOrZero(0.0000000001 * s.sampleRate);
  } else if (scriptEquals(s.autoEqSpeed, 1.0)) {
    q.eqSmoothing = finiteOrZero(0.000000001 * s.sampleRate);
  } else if (scriptEquals(s.autoEqSpeed, 2.0)) {
    q.eqSmoothing = finiteOrZero(0.00000001 * s.sampleRate);
  }

  followChannel(q, s,
                {q.envLowL, q.envMidL, q.envHighL, q.eqMidTargetL, q.eqHighTargetL, q.eqMidGainL,
                 q.eqHighGainL},
                q.eqLowL, q.eqMidL, q.eqHighL);
  followChannel(q, s,
                {q.envLowR, q.envMidR, q.envHighR, q.eqMidTargetR, q.eqHighTargetR, q.eqMidGainR,
                 q.eqHighGainR},
                q.eqLowR, q.eqMidR, q.eqHighR);

  q.eqMidGainLinked = finiteOrZero(scriptMin(16.0, (q.eqMidGainL + q.eqMidGainR) * 0.5));
  q.eqHighGainLinked = finiteOrZero(scriptMin(16.0, (q.eqHighGainL + q.eqHighGainR) * 0.5));

  if (!scriptEquals(s.autoEqOn, 1.0)) return;
  if (scriptEquals(s.stereoLink, 0.0)) {
    s.chainL = recombine(q.eqLowL, q.eqMidL, q.eqHighL, q.eqMidGainL, q.eqHighGainL);
    s.chainR = recombine(q.eqLowR, q.eqMidR, q.eqHighR, q.eqMidGainR, q.eqHighGainR);
  } else {
    s.chainL = recombine(q.eqLowL, q.eqMidL, q.eqHighL, q.eqMidGainLinked, q.eqHighGainLinked);
    s.chainR = recombine(q.eqLowR, q.eqMidR, q.eqHighR, q.eqMidGainLinked, q.eqHighGainLinked);
  }
}
