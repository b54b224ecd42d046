#include "effect/stage_glue.h"

#include <cmath>

#include "effect/script_math.h"
#include "runtime/script_value.h"

namespace {

// Release exponent at the start of each decade of slider 3 (1 to 10): within
// decade k it holds at -bound[k - 1] for the first tenth, then falls linearly
// to -bound[k]. Literals, so that every build has the same values.
constexpr double kDecadeBound[10] = {0.000001, 0.00001, 0.0001, 0.001, 0.01,
                                     0.1,      1.0,     10.0,   100.0, 1000.0};

// Maximum and minimum tracker of one channel on u = sample + 1: the maximum
// decays towards 0, the minimum rises towards 1 (mirrored about 2 so that it
// can decay the same way), and each sample pushes them out to itself.
struct Extremes {
  double maxV, minV, minMirror, minRise;
};

inline void trackExtremes(double u, double releaseCoef, Extremes& e) {
  e.maxV = finiteOrZero(scriptMax(0.0, e.maxV * releaseCoef));
  e.minMirror = finiteOrZero(2.0 - e.minV);
  e.minRise = finiteOrZero(2.0 - scriptMax(1.0, e.minMirror * releaseCoef));
  e.minV = finiteOrZero(scriptMin(2.0, e.minRise));
  if (u > e.maxV) e.maxV = u;
  if (e.minV > u) e.minV = u;
}

// A running average of a pair over windows of the given length: the frame
// that closes a window takes the average of its sums and adds nothing itself.
inline void averageOverWindow(double xL, double xR, double window, double& count, double& sumL,
                              double& sumR, double& averageL, double& averageR) {
  if (count >= window) {
    averageL = finiteOrZero(sumL / count);
    sumL = 0.0;
    averageR = finiteOrZero(sumR / count);
    sumR = 0.0;
    count = 0.0;
  } else {
    sumL = finiteOrZero(sumL + xL);
    sumR = finiteOrZero(sumR + xR);
    count = finiteOrZero(count + 1.0);
  }
}

// The centre of the two trackers.
double centreOf(double maxV, double minV, double spread) {
  const double a = finiteOrZero(maxV - spread * 0.5);
  const double b = finiteOrZero(minV + spread * 0.5);
  return finiteOrZero((b + a) * 0.5);
}

// 1 / spread, limited to the maximum boost.
double gainOf(double spread, double limit) {
  return finiteOrZero(scriptMin(finiteOrZero(1.0 / (spread + 0.000001)), limit));
}

// A slack candidate held between 0.125 and 1.5.
double boundSlack(double candidate) {
  return finiteOrZero(scriptMin(1.5, scriptMax(0.125, candidate)));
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

void runGlue(EffectState& s, double* sliders) {
  // Everything in locals, stored once at the end: the slider writes would
  // otherwise make the compiler read every member back after each of them.
  const double uL = finiteOrZero(s.chainL + 1.0);
  const double uR = finiteOrZero(s.chainR + 1.0);
  const double releaseCoef = s.releaseCoef;

  Extremes left{s.maxL, s.minL, s.minMirrorL, s.minRiseL};
  Extremes right{s.maxR, s.minR, s.minMirrorR, s.minRiseR};
  trackExtremes(uL, releaseCoef, left);
  trackExtremes(uR, releaseCoef, right);
  s.maxL = left.maxV;
  s.minL = left.minV;
  s.minMirrorL = left.minMirror;
  s.minRiseL = left.minRise;
  s.maxR = right.maxV;
  s.minR = right.minV;
  s.minMirrorR = right.minMirror;
  s.minRiseR = right.minRise;
  const double spreadL = finiteOrZero(left.maxV - left.minV);
  const double spreadR = finiteOrZero(right.maxV - right.minV);
  s.spreadL = spreadL;
  s.spreadR = spreadR;

  const double centreL = centreOf(left.maxV, left.minV, spreadL);
  const double skewNowL = finiteOrZero(1.0 - centreL);
  const double centreR = centreOf(right.maxV, right.minV, spreadR);
  const double skewNowR = finiteOrZero(1.0 - centreR);
  s.centreL = centreL;
  s.skewNowL = skewNowL;
  s.centreR = centreR;
  s.skewNowR = skewNowR;

  const double window = s.windowSamples;
  averageOverWindow(skewNowL, skewNowR, window, s.glueCount, s.skewSumL, s.skewSumR, s.skewL,
                    s.skewR);
  const double skewSmoothL = finiteOrZero(s.skewSmoothL + (s.skewL - s.skewSmoothL) / window);
  const double skewSmoothR = finiteOrZero(s.skewSmoothR + (s.skewR - s.skewSmoothR) / window);
  s.skewSmoothL = skewSmoothL;
  s.skewSmoothR = skewSmoothR;
  double chainL = finiteOrZero(uL - skewSmoothL);
  double chainR = finiteOrZero(uR - skewSmoothR);

  const double limit = cachedPow2(s.boostLimitCache, s.maxBoostDb / 6.0);
  double gainL = gainOf(spreadL, limit);
  double gainR = gainOf(spreadR, limit);
  if (scriptEquals(s.stereoLink, 1.0)) {
    gainL = scriptMin(gainL, gainR);
    gainR = scriptMin(gainL, gainR);
  }
  s.gainL = gainL;
  s.gainR = gainR;
  chainL = finiteOrZero(chainL - 1.0);
  chainR = finiteOrZero(chainR - 1.0);

  // Slow averaging of the spread over slider 7 times the 300 ms window.
  double candidateL = 1.0;
  double candidateR = 1.0;
  if (scriptEquals(s.slackOn, 1.0)) {
    const double slackWindow = finiteOrZero(window * sliders[7]);
    s.slackWindow = slackWindow;
    averageOverWindow(spreadL, spreadR, slackWindow, s.slackCount, s.spreadSumL, s.spreadSumR,
                      s.avgSpreadL, s.avgSpreadR);
    candidateL = finiteOrZero(s.slackL + (s.avgSpreadL - s.slackL) / slackWindow);
    candidateR = finiteOrZero(s.slackR + (s.avgSpreadR - s.slackR) / slackWindow);
  }
  const double slackL = boundSlack(candidateL);
  const double slackR = boundSlack(candidateR);
  s.slackL = slackL;
  s.slackR = slackR;

  const double strength = sliders[15];
  const double mixL = finiteOrZero(1.0 - strength + slackL * strength);
  const double mixR = finiteOrZero(slackR * strength + (1.0 - strength));
  s.mixL = mixL;
  s.mixR = mixR;

  const double output = sliders[17];
  s.chainL = finiteOrZero(mixL * gainL * chainL * output);
  s.chainR = finiteOrZero(gainR * mixR * chainR * output);

  sliders[20] = spreadL;
  sliders[21] = spreadR;
  sliders[22] = skewSmoothL;
  sliders[23] = skewSmoothR;
  sliders[24] = s.avgSpreadL;
  sliders[25] = s.avgSpreadR;
  sliders[26] = mixL;
  sliders[27] = mixR;
  sliders[9] = gainL;
  sliders[10] = gainR;
}

void runGainDisplay(EffectState& s) {
  gainDisplay(s.gainL, s.gainDbL, s.reductionDbL, s.gainDisplayCacheL);
  gainDisplay(s.gainR, s.gainDbR, s.reductionDbR, s.gainDisplayCacheR);
}
