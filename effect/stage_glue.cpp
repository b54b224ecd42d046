#include "effect/stage_glue.h"

#include <cmath>

#include "effect/script_math.h"
#include "effect/script_pair.h"
#include "runtime/script_value.h"

namespace {

// Release exponent at the start of each decade of slider 3 (1 to 10): within
// decade k it holds at -bound[k - 1] for the first tenth, then falls linearly
// to -bound[k]. Literals, so that every build has the same values.
constexpr double kDecadeBound[10] = {0.000001, 0.00001, 0.0001, 0.001, 0.01,
                                     0.1,      1.0,     10.0,   100.0, 1000.0};

// Maximum and minimum trackers of both channels on u = sample + 1: the
// maximum decays towards 0, the minimum rises towards 1 (mirrored about 2 so
// that it can decay the same way), and each sample pushes them out to itself.
struct Extremes {
  Pair maxV, minV, minMirror, minRise;
};

inline void trackExtremes(Pair u, Pair releaseCoef, Extremes& e) {
  e.maxV = finiteOrZero(scriptMax(both(0.0), e.maxV * releaseCoef));
  e.minMirror = finiteOrZero(both(2.0) - e.minV);
  e.minRise = finiteOrZero(both(2.0) - scriptMax(both(1.0), e.minMirror * releaseCoef));
  e.minV = finiteOrZero(scriptMin(both(2.0), e.minRise));
  e.maxV = select(_mm_cmpgt_pd(u, e.maxV), u, e.maxV);
  e.minV = select(_mm_cmpgt_pd(e.minV, u), u, e.minV);
}

// A running average of a pair over windows of the given length: the frame
// that closes a window takes the average of its sums and adds nothing itself.
inline void averageOverWindow(Pair x, double window, double& count, double& sumL, double& sumR,
                              double& averageL, double& averageR) {
  if (count >= window) {
    storePair(averageL, averageR, finiteOrZero(pairOf(sumL, sumR) / both(count)));
    sumL = sumR = 0.0;
    count = 0.0;
  } else {
    storePair(sumL, sumR, finiteOrZero(pairOf(sumL, sumR) + x));
    count = finiteOrZero(count + 1.0);
  }
}

// The centre of the two trackers.
Pair centreOf(Pair maxV, Pair minV, Pair spread) {
  const Pair a = finiteOrZero(maxV - spread * both(0.5));
  const Pair b = finiteOrZero(minV + spread * both(0.5));
  return finiteOrZero((b + a) * both(0.5));
}

// 1 / spread, limited to the maximum boost.
Pair gainOf(Pair spread, double limit) {
  return finiteOrZero(
      scriptMin(finiteOrZero(both(1.0) / (spread + both(0.000001))), both(limit)));
}

// A slack candidate held between 0.125 and 1.5.
Pair boundSlack(Pair candidate) {
  return finiteOrZero(scriptMin(both(1.5), scriptMax(both(0.125), candidate)));
}

// The display pair of one gain; each keeps its value while its condition
// fails. The same gain as last time would store the same values again.
void gainDisplay(double gain, double& gainDb, double& reductionDb, ResultCache& shown) {
  if (cacheHit(shown, gain)) return;
  cacheStore(shown, gain, 0.0);
  const double d = 6.0 * std::log2(gain);
  if (d > 0.0) gainDb = finiteOrZero(scriptMin(24.0, d));
  if (d < 0.0) {
    // Down to a gain of 0.06 the reduction is -d itself.
    const double floored = gain < 0.06 ? 6.0 * std::log2(0.06) : d;
    reductionDb = finiteOrZero(std::fabs(floored));
  }
}

}  // namespace

void runRelease(EffectState& s, double* sliders) {
  // The rows of the table in their order; the first and the last put slider 3
  // back into 1 to 10, and the rows after them see the value written.
  double v = sliders[3];
  if (v < 1.0) {
    sliders[3] = v = 1.0;
    s.releaseExp = -0.000001;
  }
  if (v >= 1.0 && v < 10.0) {
    const int k = static_cast<int>(v);  // the decade, 1 to 9
    s.releaseExp = finiteOrZero(scriptMin(-kDecadeBound[k - 1], -(v - k) * kDecadeBound[k]));
  }
  if (scriptEquals(v, 10.0)) s.releaseExp = -1000.0;
  if (v > 10.0) {
    sliders[3] = 10.0;
    s.releaseExp = -1000.0;
  }
  // Fast release while the last left gain is below 0.5 (6 x log2 of it below -6).
  if (s.gainL < 0.5) s.releaseExp = -0.1;
  s.releaseCoef = finiteOrZero(
      cachedExp(s.releaseCoefCache, s.releaseExp / (s.msSamples * s.sampleRate * 0.001)));
}

// Both channels at once, lane by lane; each lane is the scalar step of its
// channel. Everything stays in registers and is stored once, the sliders
// last: a slider write would otherwise make the compiler read every member
// back.
void runGlue(EffectState& s, double* sliders) {
  const Pair u = finiteOrZero(pairOf(s.chainL, s.chainR) + both(1.0));

  Extremes e{pairOf(s.maxL, s.maxR), pairOf(s.minL, s.minR), pairOf(s.minMirrorL, s.minMirrorR),
             pairOf(s.minRiseL, s.minRiseR)};
  trackExtremes(u, both(s.releaseCoef), e);
  storePair(s.maxL, s.maxR, e.maxV);
  storePair(s.minL, s.minR, e.minV);
  storePair(s.minMirrorL, s.minMirrorR, e.minMirror);
  storePair(s.minRiseL, s.minRiseR, e.minRise);
  const Pair spread = finiteOrZero(e.maxV - e.minV);
  storePair(s.spreadL, s.spreadR, spread);

  const Pair centre = centreOf(e.maxV, e.minV, spread);
  const Pair skewNow = finiteOrZero(both(1.0) - centre);
  storePair(s.centreL, s.centreR, centre);
  storePair(s.skewNowL, s.skewNowR, skewNow);

  const double window = s.windowSamples;
  averageOverWindow(skewNow, window, s.glueCount, s.skewSumL, s.skewSumR, s.skewL, s.skewR);
  const Pair oldSmooth = pairOf(s.skewSmoothL, s.skewSmoothR);
  const Pair skewSmooth =
      finiteOrZero(oldSmooth + (pairOf(s.skewL, s.skewR) - oldSmooth) / both(window));
  storePair(s.skewSmoothL, s.skewSmoothR, skewSmooth);
  Pair chain = finiteOrZero(u - skewSmooth);

  const Pair gain = gainOf(spread, cachedPow2(s.boostLimitCache, s.maxBoostDb / 6.0));
  double gainL = leftOf(gain);
  double gainR = rightOf(gain);
  if (scriptEquals(s.stereoLink, 1.0)) {
    gainL = scriptMin(gainL, gainR);
    gainR = scriptMin(gainL, gainR);
  }
  s.gainL = gainL;
  s.gainR = gainR;
  chain = finiteOrZero(chain - both(1.0));

  // Slow averaging of the spread over slider 7 times the 300 ms window.
  Pair candidate = both(1.0);
  if (scriptEquals(s.slackOn, 1.0)) {
    const double slackWindow = finiteOrZero(window * sliders[7]);
    s.slackWindow = slackWindow;
    averageOverWindow(spread, slackWindow, s.slackCount, s.spreadSumL, s.spreadSumR, s.avgSpreadL,
                      s.avgSpreadR);
    const Pair oldSlack = pairOf(s.slackL, s.slackR);
    candidate = finiteOrZero(oldSlack + (pairOf(s.avgSpreadL, s.avgSpreadR) - oldSlack) /
                                            both(slackWindow));
  }
  const Pair slack = boundSlack(candidate);
  storePair(s.slackL, s.slackR, slack);

  const Pair strength = both(sliders[15]);
  const Pair mix = finiteOrZero(both(1.0) - strength + slack * strength);
  storePair(s.mixL, s.mixR, mix);

  const Pair out = finiteOrZero(mix * pairOf(gainL, gainR) * chain * both(sliders[17]));
  storePair(s.chainL, s.chainR, out);

  storePair(sliders[20], sliders[21], spread);
  storePair(sliders[22], sliders[23], skewSmooth);
  sliders[24] = s.avgSpreadL;
  sliders[25] = s.avgSpreadR;
  storePair(sliders[26], sliders[27], mix);
  sliders[9] = gainL;
  sliders[10] = gainR;
}

void runGainDisplay(EffectState& s) {
  gainDisplay(s.gainL, s.gainDbL, s.reductionDbL, s.gainDisplayCacheL);
  gainDisplay(s.gainR, s.gainDbR, s.reductionDbR, s.gainDisplayCacheR);
}
