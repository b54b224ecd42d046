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
void trackExtremes(double u, double releaseCoef, double& maxV, double& minV, double& minMirror,
                   double& minRise) {
  maxV = finiteOrZero(scriptMax(0.0, maxV * releaseCoef));
  minMirror = finiteOrZero(2.0 - minV);
  minRise = finiteOrZero(2.0 - scriptMax(1.0, minMirror * releaseCoef));
  minV = finiteOrZero(scriptMin(2.0, minRise));
  if (u > maxV) maxV = u;
  if (minV > u) minV = u;
}

// A running average of a pair over windows of the given length: the frame
// that closes a window takes the average of its sums and adds nothing itself.
void averageOverWindow(double xL, double xR, double window, double& count, double& sumL,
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
  s.chainL = finiteOrZero(s.chainL + 1.0);
  s.chainR = finiteOrZero(s.chainR + 1.0);
  const double uL = s.chainL;
  const double uR = s.chainR;

  trackExtremes(uL, s.releaseCoef, s.maxL, s.minL, s.minMirrorL, s.minRiseL);
  trackExtremes(uR, s.releaseCoef, s.maxR, s.minR, s.minMirrorR, s.minRiseR);
  s.spreadL = finiteOrZero(s.maxL - s.minL);
  s.spreadR = finiteOrZero(s.maxR - s.minR);
  sliders[20] = s.spreadL;
  sliders[21] = s.spreadR;

  s.centreL = centreOf(s.maxL, s.minL, s.spreadL);
  s.skewNowL = finiteOrZero(1.0 - s.centreL);
  s.centreR = centreOf(s.maxR, s.minR, s.spreadR);
  s.skewNowR = finiteOrZero(1.0 - s.centreR);

  averageOverWindow(s.skewNowL, s.skewNowR, s.windowSamples, s.glueCount, s.skewSumL, s.skewSumR,
                    s.skewL, s.skewR);
  s.skewSmoothL = finiteOrZero(s.skewSmoothL + (s.skewL - s.skewSmoothL) / s.windowSamples);
  s.skewSmoothR = finiteOrZero(s.skewSmoothR + (s.skewR - s.skewSmoothR) / s.windowSamples);
  s.chainL = finiteOrZero(uL - s.skewSmoothL);
  s.chainR = finiteOrZero(uR - s.skewSmoothR);
  sliders[22] = s.skewSmoothL;
  sliders[23] = s.skewSmoothR;

  const double limit = cachedPow2(s.boostLimitCache, s.maxBoostDb / 6.0);
  s.gainL = gainOf(s.spreadL, limit);
  s.gainR = gainOf(s.spreadR, limit);
  if (scriptEquals(s.stereoLink, 1.0)) {
    s.gainL = scriptMin(s.gainL, s.gainR);
    s.gainR = scriptMin(s.gainL, s.gainR);
  }
  s.chainL = finiteOrZero(s.chainL - 1.0);
  s.chainR = finiteOrZero(s.chainR - 1.0);

  // Slow averaging of the spread over slider 7 times the 300 ms window.
  double candidateL = 1.0;
  double candidateR = 1.0;
  if (scriptEquals(s.slackOn, 1.0)) {
    s.slackWindow = finiteOrZero(s.windowSamples * sliders[7]);
    averageOverWindow(s.spreadL, s.spreadR, s.slackWindow, s.slackCount, s.spreadSumL, s.spreadSumR,
                      s.avgSpreadL, s.avgSpreadR);
    candidateL = finiteOrZero(s.slackL + (s.avgSpreadL - s.slackL) / s.slackWindow);
    candidateR = finiteOrZero(s.slackR + (s.avgSpreadR - s.slackR) / s.slackWindow);
  }
  s.slackL = boundSlack(candidateL);
  s.slackR = boundSlack(candidateR);
  sliders[24] = s.avgSpreadL;
  sliders[25] = s.avgSpreadR;

  const double strength = sliders[15];
  s.mixL = finiteOrZero(1.0 - strength + s.slackL * strength);
  s.mixR = finiteOrZero(s.slackR * strength + (1.0 - strength));
  sliders[26] = s.mixL;
  sliders[27] = s.mixR;

  s.chainL = finiteOrZero(s.mixL * s.gainL * s.chainL * sliders[17]);
  s.chainR = finiteOrZero(s.gainR * s.mixR * s.chainR * sliders[17]);
  sliders[9] = s.gainL;
  sliders[10] = s.gainR;
}

void runGainDisplay(EffectState& s) {
  gainDisplay(s.gainL, s.gainDbL, s.reductionDbL, s.gainDisplayCacheL);
  gainDisplay(s.gainR, s.gainDbR, s.reductionDbR, s.gainDisplayCacheR);
}
