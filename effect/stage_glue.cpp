#include "effect/stage_glue.h"

#include <cmath>

#include "effect/script_math.h"
#include "effect/sanitiser.h"
#include "effect/script_pair.h"
#include "runtime/script_value.h"

namespace {

// Release exponent at the start of each decade of slider 3 (1 to 10): within
// decade k it holds at -bound[k - 1] for the first tenth, then falls linearly
// to -bound[k]. Literals, so that every build has the same values.
constexpr double kDecadeBound[10] = {0.000001, 0.00001, 0.0001, 0.001, 0.01,
                                     0.1,      1.0,     10.0,   100.0, 1000.0};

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
  // A loud signal holds the gain near 0.5 and so switches between the two
  // exponents from frame to frame; each has a cache of its own.
  const bool fast = s.gainL < 0.5;
  if (fast) s.releaseExp = -0.1;
  ResultCache& cache = fast ? s.fastReleaseCoefCache : s.releaseCoefCache;
  s.releaseCoef =
      finiteOrZero(cachedExp(cache, s.releaseExp / (s.msSamples * s.sampleRate * 0.001)));
}

namespace {

// A running average over windows of the given length: the frame that closes
// a window takes the average of its sums and adds nothing itself.
struct WindowAverage {
  double count;
  Pair sum, average;
};

template <class Keep>
WindowAverage averageOverWindow(WindowAverage w, Pair x, double window, Keep& keep) {
  if (w.count >= window) {
    w.average = keep(w.sum / both(w.count));
    w.sum = both(0.0);
    w.count = 0.0;
  } else {
    w.sum = keep(w.sum + x);
    w.count = keep(w.count + 1.0);
  }
  return w;
}

// The members the glue stage both reads and writes, as the frame found them.
struct GlueInput {
  Pair chain, maxV, minV;
  WindowAverage skew;
  Pair skewSmooth;
  double slackWindow;
  WindowAverage slackAverage;
  Pair slack;
};

GlueInput glueInput(const EffectState& s) {
  return {pairOf(s.chainL, s.chainR),
          pairOf(s.maxL, s.maxR),
          pairOf(s.minL, s.minR),
          {s.glueCount, pairOf(s.skewSumL, s.skewSumR), pairOf(s.skewL, s.skewR)},
          pairOf(s.skewSmoothL, s.skewSmoothR),
          s.slackWindow,
          {s.slackCount, pairOf(s.spreadSumL, s.spreadSumR), pairOf(s.avgSpreadL, s.avgSpreadR)},
          pairOf(s.slackL, s.slackR)};
}

// One frame of the glue stage from `in`, both channels as pairs, lane by lane
// the scalar steps of each channel. It writes the same members and sliders
// whichever way it goes.
template <class Keep>
void glueFrame(const GlueInput& in, double limit, EffectState& s, double* sliders, Keep& keep) {
  const Pair u = keep(in.chain + both(1.0));

  // Between samples the maximum decays towards 0 and the minimum rises
  // towards 1 (mirrored about 2 so that it can decay the same way); each
  // sample pushes them out to itself.
  const Pair releaseCoef = both(s.releaseCoef);
  Pair maxV = keep(scriptMax(0.0, in.maxV * releaseCoef));
  const Pair minMirror = keep(both(2.0) - in.minV);
  const Pair minRise = keep(both(2.0) - scriptMax(1.0, minMirror * releaseCoef));
  Pair minV = keep(scriptMin(2.0, minRise));
  maxV = select(_mm_cmpgt_pd(u, maxV), u, maxV);
  minV = select(_mm_cmpgt_pd(minV, u), u, minV);
  const Pair spread = keep(maxV - minV);
  storePair(s.maxL, s.maxR, maxV);
  storePair(s.minL, s.minR, minV);
  storePair(s.minMirrorL, s.minMirrorR, minMirror);
  storePair(s.minRiseL, s.minRiseR, minRise);
  storePair(s.spreadL, s.spreadR, spread);

  const Pair a = keep(maxV - spread * both(0.5));
  const Pair b = keep(minV + spread * both(0.5));
  const Pair centre = keep((b + a) * both(0.5));
  const Pair skewNow = keep(both(1.0) - centre);
  storePair(s.centreL, s.centreR, centre);
  storePair(s.skewNowL, s.skewNowR, skewNow);

  const double window = s.windowSamples;
  const WindowAverage skew = averageOverWindow(in.skew, skewNow, window, keep);
  const Pair skewSmooth = keep(in.skewSmooth + (skew.average - in.skewSmooth) / both(window));
  s.glueCount = skew.count;
  storePair(s.skewSumL, s.skewSumR, skew.sum);
  storePair(s.skewL, s.skewR, skew.average);
  storePair(s.skewSmoothL, s.skewSmoothR, skewSmooth);
  Pair chain = keep(u - skewSmooth);

  // 1 / spread, limited to the maximum boost; linked stereo takes the smaller.
  const Pair gain = keep(scriptMin(keep(both(1.0) / (spread + both(0.000001))), both(limit)));
  double gainL = leftOf(gain);
  double gainR = rightOf(gain);
  if (scriptEquals(s.stereoLink, 1.0)) {
    gainL = scriptMin(gainL, gainR);
    gainR = scriptMin(gainL, gainR);
  }
  s.gainL = gainL;
  s.gainR = gainR;
  chain = keep(chain - both(1.0));

  // Slow averaging of the spread over slider 7 times the 300 ms window.
  double slackWindow = in.slackWindow;
  WindowAverage slackAverage = in.slackAverage;
  Pair candidate = both(1.0);
  if (scriptEquals(s.slackOn, 1.0)) {
    slackWindow = keep(window * sliders[7]);
    slackAverage = averageOverWindow(slackAverage, spread, slackWindow, keep);
    candidate = keep(in.slack + (slackAverage.average - in.slack) / both(slackWindow));
  }
  const Pair slack = keep(scriptMin(1.5, scriptMax(0.125, candidate)));
  s.slackWindow = slackWindow;
  s.slackCount = slackAverage.count;
  storePair(s.spreadSumL, s.spreadSumR, slackAverage.sum);
  storePair(s.avgSpreadL, s.avgSpreadR, slackAverage.average);
  storePair(s.slackL, s.slackR, slack);

  const Pair strength = both(sliders[15]);
  const Pair mix = keep(both(1.0) - strength + slack * strength);
  storePair(s.mixL, s.mixR, mix);
  storePair(s.chainL, s.chainR, keep(mix * pairOf(gainL, gainR) * chain * both(sliders[17])));

  storePair(sliders[20], sliders[21], spread);
  storePair(sliders[22], sliders[23], skewSmooth);
  storePair(sliders[24], sliders[25], slackAverage.average);
  storePair(sliders[26], sliders[27], mix);
  sliders[9] = gainL;
  sliders[10] = gainR;
}

}  // namespace

void runGlue(EffectState& s, double* sliders) {
  const double limit = cachedPow2(s.boostLimitCache, s.maxBoostDb / 6.0);
  const GlueInput in = glueInput(s);
  sanitised([&](auto& keep) { glueFrame(in, limit, s, sliders, keep); });
}
