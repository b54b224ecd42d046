// Asymmetry tracker: the stereo pair, taken as one complex signal (left real,
// right imaginary), is turned in phase by one angle on overlapping 8192-point
// Blackman blocks: positive frequencies by the angle, negative ones by its
// opposite. The angle follows the asymmetry of the stage's own output peaks.
#include <cmath>

#include "effect/kelvo_effect.h"
#include "effect/sanitiser.h"
#include "effect/script_math.h"
#include "effect/script_pi.h"
#include "runtime/fft/fft.h"

namespace {

// Builds the rising half of the window for the current transform size. The
// clears use the previous size, so the first build after init clears nothing.
void rebuildWindow(TKelvoEffect& e, TrackerState& t) {
  t.fillPos = 0.0;
  e.memSet(t.bufferA, 0.0, 2.0 * t.fftSizeInUse);
  e.memSet(t.bufferB, 0.0, 2.0 * t.fftSizeInUse);
  e.memSet(t.windowBase, 0.0, t.fftSizeInUse);
  t.fftSizeInUse = t.fftSize;
  t.windowStep = finiteOrZero(2.0 * kPi / t.fftSizeInUse);
  const int32_t half = scriptLoopCount(0.5 * t.fftSizeInUse);
  for (int32_t i = 0; i < half; ++i) {
    const double x = i * t.windowStep;
    e.memoryAt(t.windowBase, i) =
        finiteOrZero(0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2.0 * i * t.windowStep));
  }
}

// Bin k by (rotCos + i rotSin), the mirror bin N - 1 - k by the conjugate.
inline void turnBin(double& re, double& im, double c, double s) {
  const double r = re, i = im;
  re = finiteOrZero(r * c - i * s);
  im = finiteOrZero(i * c + r * s);
}

inline void turnMirrorBin(double& re, double& im, double c, double s) {
  const double r = re, i = im;
  re = finiteOrZero(r * c + i * s);
  im = finiteOrZero(i * c - r * s);
}

// Turns bin k by (rotCos + i rotSin) and its mirror N - 1 - k by the conjugate,
// in natural bin order, cell by cell.
void rotateSpectrum(TKelvoEffect& e, const TrackerState& t) {
  const double n = t.fftSizeInUse;
  const int32_t half = scriptLoopCount(0.5 * n);
  for (int32_t k = 0; k < half; ++k) {
    turnBin(e.memoryAt(t.bufferA, 2.0 * k), e.memoryAt(t.bufferA, 2.0 * k + 1.0), t.rotCos,
            t.rotSin);
    turnMirrorBin(e.memoryAt(t.bufferA, 2.0 * n - 2.0 * k - 2.0),
                  e.memoryAt(t.bufferA, 2.0 * n - 2.0 * k - 1.0), t.rotCos, t.rotSin);
  }
}

// The block's size as a transform of 2^L points when it is one that the
// transform takes whole in one page at a whole-numbered start, else 0.
int32_t wholeTransformSize(double start, double size) {
  const int32_t index = scriptToInt(start);
  const int32_t n = scriptToInt(size);
  if (static_cast<double>(index) != start || static_cast<double>(n) != size) return 0;
  if (n < 16 || n > 32768 || (n & (n - 1)) != 0) return 0;
  if (CKelvoMemory::cellOf(index) + 2 * n > kMemoryPageSize) return 0;
  return n;
}

// The spectrum turned in place. Taking the bins to natural order, turning
// them and putting them back moves every value to its own place again, so
// where the block is a whole transform in one page each bin is turned where
// the forward transform left it (bin k at position perm[k]), with the same
// arithmetic; anywhere else the reorderings run as they are.
void turnSpectrum(TKelvoEffect& e, const TrackerState& t, int32_t index, int32_t size) {
  const int32_t n = wholeTransformSize(t.bufferA, t.fftSizeInUse);
  if (n == 0) {
    e.memFft(index, size, 4);
    rotateSpectrum(e, t);
    e.memFft(index, size, 5);
    return;
  }
  double* bins = e.pageCells(index) + CKelvoMemory::cellOf(index);
  const int32_t* perm = fftPermTable(n);
  const double c = t.rotCos, s = t.rotSin;
  for (int32_t k = 0; k < n / 2; ++k) {
    double* bin = bins + 2 * perm[k];
    turnBin(bin[0], bin[1], c, s);
    double* mirror = bins + 2 * perm[n - 1 - k];
    turnMirrorBin(mirror[0], mirror[1], c, s);
  }
}

// A full block: swap the buffers and run the just-filled one through the
// spectrum and back (the inverse is unscaled; the overlap-add divides by N).
// Only the spectrum uses the turn, so its cosine and sine are worked out here,
// for this frame's angle, rather than in every frame.
void transformBlock(TKelvoEffect& e, TrackerState& t) {
  const double turn = -kPi * t.asymmetryAngle / 180.0;
  t.rotCos = finiteOrZero(std::cos(turn));
  t.rotSin = finiteOrZero(std::sin(turn));
  const double filled = t.bufferB;
  t.bufferB = t.bufferA;
  t.bufferA = filled;
  const int32_t index = scriptToInt(t.bufferA);
  const int32_t size = scriptToInt(t.fftSizeInUse);
  e.memFft(index, size, 0);
  turnSpectrum(e, t, index, size);
  e.memFft(index, size, 1);
  t.fillPos = 0.0;
}

// The cells of this frame's place in both blocks and the window weights for
// it, as the frame found them.
struct OverlapCells {
  double* aL;
  double* aR;
  double* bL;
  double* bR;
  double w1, w2;  // as stored in the window
};

OverlapCells overlapCells(TKelvoEffect& e, const TrackerState& t) {
  const double n = t.fftSizeInUse;
  const double p = t.fillPos;
  const double w1 = e.memoryAt(t.windowBase, p / 2.0);
  const double w2 = e.memoryAt(t.windowBase, (n - p) / 2.0 - 1.0);
  return {&e.memoryAt(t.bufferA, p), &e.memoryAt(t.bufferA, p + 1.0), &e.memoryAt(t.bufferB, n + p),
          &e.memoryAt(t.bufferB, n + p + 1.0), w1, w2};
}

// What the overlap-add of one frame gives and writes back.
struct Overlap {
  Pair out;               // this frame's output, left and right
  Pair intoA, intoB;      // the input weighted by w1 and by w2
  double fillPos;
};

// Reads this frame's output from both blocks (both cells before the writes)
// and weights the input for them with the two window weights.
template <class Keep>
Overlap overlapAdd(const OverlapCells& c, const TrackerState& t, Pair chain, Keep& keep) {
  const double w1 = keep(c.w1);
  const double w2 = keep(c.w2);
  const double norm = keep((w2 + w1) * t.fftSizeInUse);
  const Pair out = keep((pairOf(*c.aL, *c.aR) + pairOf(*c.bL, *c.bR)) / both(norm));
  return {out, keep(both(w1) * chain), keep(both(w2) * chain), keep(t.fillPos + 2.0)};
}

// The members that the peak, activity and angle steps both read and write,
// as the frame found them.
struct SteerInput {
  Pair posPeak, negPeak;
  double activityCount;
  Pair activityMax, activityMin;
  double activityL, activityR;
  double asymmetryAngle;
};

SteerInput steerInput(const TrackerState& t) {
  return {pairOf(t.posPeakL, t.posPeakR), pairOf(t.negPeakL, t.negPeakR), t.activityCount,
          pairOf(t.activityMaxL, t.activityMaxR), pairOf(t.activityMinL, t.activityMinR),
          t.activityL, t.activityR, t.asymmetryAngle};
}

double activityOf(double maxV, double minV) {
  return std::ceil(scriptAbs((maxV + minV) * 1000.0));
}

// Peak envelopes of the stage's output x, the activity over the 20 ms
// window, and the angle that they steer; both channels as pairs, lane by lane
// the scalar steps of each. It writes the same members whichever way it goes.
template <class Keep>
void steerFrame(const SteerInput& in, Pair x, double sampleRate, TrackerState& t, Keep& keep) {
  // Peaks rise at once and fall by the decay, each kept on its own side of 0;
  // the decay is 10,000 times faster while any peak lies beyond 2.
  const bool loud = _mm_movemask_pd(_mm_or_pd(_mm_cmpgt_pd(in.posPeak, both(2.0)),
                                              _mm_cmplt_pd(in.negPeak, both(-2.0)))) != 0;
  const double decay = keep((loud ? 1000.0 : 0.1) / sampleRate);
  Pair posPeak = keep(select(_mm_cmpgt_pd(x, in.posPeak), x, in.posPeak - both(decay)));
  Pair negPeak = keep(select(_mm_cmplt_pd(x, in.negPeak), x, in.negPeak + both(decay)));
  posPeak = select(_mm_cmplt_pd(posPeak, both(0.0)), both(0.0), posPeak);
  negPeak = select(_mm_cmpgt_pd(negPeak, both(0.0)), both(0.0), negPeak);
  const Pair asym = keep((negPeak + posPeak) * both(0.5));
  t.trackerDecay = decay;
  storePair(t.posPeakL, t.posPeakR, posPeak);
  storePair(t.negPeakL, t.negPeakR, negPeak);
  storePair(t.asymL, t.asymR, asym);

  // Activity: the extremes of 1000 x the peaks within the window, held
  // within -1000 to 1000, taken once the window is full.
  double count = in.activityCount;
  Pair maxV = in.activityMax, minV = in.activityMin;
  double activityL = in.activityL, activityR = in.activityR;
  if (count >= t.activityWindow) {
    activityL = keep(activityOf(leftOf(maxV), leftOf(minV)));
    activityR = keep(activityOf(rightOf(maxV), rightOf(minV)));
    maxV = minV = both(0.0);
    count = 0.0;
  } else {
    count = keep(count + 1.0);
    maxV = select(_mm_cmpgt_pd(maxV, both(1000.0)), both(1000.0), maxV);
    minV = select(_mm_cmplt_pd(minV, both(-1000.0)), both(-1000.0), minV);
    maxV = keep(scriptMax(maxV, both(1000.0) * posPeak));
    minV = keep(scriptMin(minV, both(1000.0) * negPeak));
  }
  t.activityCount = count;
  storePair(t.activityMaxL, t.activityMaxR, maxV);
  storePair(t.activityMinL, t.activityMinR, minV);
  t.activityL = activityL;
  t.activityR = activityR;

  // The angle moves by the output's asymmetry, wraps, and relaxes towards 0
  // while the peaks have been balanced over the last window.
  const double asymSum = keep(leftOf(asym) + rightOf(asym));
  const double asymStep = keep(sampleRate / 4410000.0 * asymSum);
  double angle = in.asymmetryAngle;
  if (asymSum > 0.000001) {
    angle = keep(angle + (scriptAbs(asymStep) + t.trackerStep));
  } else if (asymSum < -0.000001) {
    angle = keep(angle - (scriptAbs(asymStep) + t.trackerStep));
  }
  if (angle > 180.0) angle = -180.0;
  if (angle < -180.0) angle = 180.0;
  if (activityL + activityR < 11.0) {
    if (angle > 0.0) angle = keep(angle - t.trackerStep);
    if (angle < 0.0) angle = keep(angle + t.trackerStep);
  }
  t.asymSum = asymSum;
  t.asymStep = asymStep;
  t.asymmetryAngle = angle;
}

}  // namespace

void TKelvoEffect::trackerInit() {
  TrackerState& t = s.tracker;
  t.trackerDecay = finiteOrZero(0.1 / s.sampleRate);
  t.trackerStep = finiteOrZero(10.0 / s.sampleRate);
  t.activityWindow = finiteOrZero(20.0 * s.sampleRate * 0.001);
  t.fftOrder = 3.0;
  t.fftSizeInUse = -1.0;
  t.windowBase = 0.0;
  t.bufferA = 16384.0;
  t.bufferB = 32768.0;
}

void TKelvoEffect::trackerFrame() {
  TrackerState& t = s.tracker;
  if (scriptEquals(s.trackerOn, 1.0)) {
    t.fftSize = finiteOrZero(std::trunc(cachedPow2(t.fftSizePow, 10.0 + t.fftOrder)));
    if (!scriptEquals(t.fftSizeInUse, t.fftSize)) rebuildWindow(*this, t);

    if (t.fillPos >= t.fftSizeInUse) transformBlock(*this, t);
    const OverlapCells cells = overlapCells(*this, t);
    const Pair chain = pairOf(s.chainL, s.chainR);
    Overlap o;
    sanitised([&](auto& keep) { o = overlapAdd(cells, t, chain, keep); });
    *cells.aL = leftOf(o.intoA);
    *cells.aR = rightOf(o.intoA);
    *cells.bL = leftOf(o.intoB);
    *cells.bR = rightOf(o.intoB);
    storePair(s.chainL, s.chainR, o.out);
    t.fillPos = o.fillPos;

    const SteerInput in = steerInput(t);
    sanitised([&](auto& keep) { steerFrame(in, o.out, s.sampleRate, t, keep); });
  } else {
    t.asymmetryAngle = 0.0;
  }
  sliderValues[11] = finiteOrZero(t.asymmetryAngle / 180.0);
}
