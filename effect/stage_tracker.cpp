// Asymmetry tracker: the stereo pair, taken as one complex signal (left real,
// right imaginary), is turned in phase by one angle on overlapping 8192-point
// Blackman blocks: positive frequencies by the angle, negative ones by its
// opposite. The angle follows the asymmetry of the stage's own output peaks.
#include <cmath>

#include "effect/kelvo_effect.h"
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
void transformBlock(TKelvoEffect& e, TrackerState& t) {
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

// Reads this frame's output from both blocks and writes the input into them
// with the two window weights.
void overlapAdd(TKelvoEffect& e, TrackerState& t, double& chainL, double& chainR) {
  const double n = t.fftSizeInUse;
  const double p = t.fillPos;
  const double w1 = finiteOrZero(e.memoryAt(t.windowBase, p / 2.0));
  const double w2 = finiteOrZero(e.memoryAt(t.windowBase, (n - p) / 2.0 - 1.0));
  const double norm = finiteOrZero((w2 + w1) * n);
  double& aL = e.memoryAt(t.bufferA, p);
  double& aR = e.memoryAt(t.bufferA, p + 1.0);
  double& bL = e.memoryAt(t.bufferB, n + p);
  double& bR = e.memoryAt(t.bufferB, n + p + 1.0);
  const double outL = finiteOrZero((aL + bL) / norm);
  const double outR = finiteOrZero((aR + bR) / norm);
  aL = finiteOrZero(w1 * chainL);
  aR = finiteOrZero(w1 * chainR);
  bL = finiteOrZero(w2 * chainL);
  bR = finiteOrZero(w2 * chainR);
  chainL = outL;
  chainR = outR;
  t.fillPos = finiteOrZero(p + 2.0);
}

// Peaks rise at once and fall by `decay`, each kept on its own side of 0.
void followPeaks(double x, double decay, double& posPeak, double& negPeak) {
  posPeak = finiteOrZero(x > posPeak ? x : posPeak - decay);
  negPeak = finiteOrZero(x < negPeak ? x : negPeak + decay);
  if (posPeak < 0.0) posPeak = 0.0;
  if (negPeak > 0.0) negPeak = 0.0;
}

void widenActivity(double& maxV, double& minV, double posPeak, double negPeak) {
  if (maxV > 1000.0) maxV = 1000.0;
  if (minV < -1000.0) minV = -1000.0;
  maxV = finiteOrZero(scriptMax(maxV, 1000.0 * posPeak));
  minV = finiteOrZero(scriptMin(minV, 1000.0 * negPeak));
}

double activityOf(double maxV, double minV) {
  return finiteOrZero(std::ceil(std::fabs((maxV + minV) * 1000.0)));
}

void trackActivity(TrackerState& t) {
  if (t.activityCount >= t.activityWindow) {
    t.activityL = activityOf(t.activityMaxL, t.activityMinL);
    t.activityR = activityOf(t.activityMaxR, t.activityMinR);
    t.activityMaxL = t.activityMinL = t.activityMaxR = t.activityMinR = 0.0;
    t.activityCount = 0.0;
    return;
  }
  t.activityCount = finiteOrZero(t.activityCount + 1.0);
  widenActivity(t.activityMaxL, t.activityMinL, t.posPeakL, t.negPeakL);
  widenActivity(t.activityMaxR, t.activityMinR, t.posPeakR, t.negPeakR);
}

// Moves the angle by the output's asymmetry, wraps it, and lets it relax
// towards 0 while the peaks have been balanced over the last window.
void steerAngle(TrackerState& t, double sampleRate) {
  t.asymSum = finiteOrZero(t.asymL + t.asymR);
  t.asymStep = finiteOrZero(sampleRate / 4410000.0 * t.asymSum);
  double& angle = t.asymmetryAngle;
  if (t.asymSum > 0.000001) {
    angle = finiteOrZero(angle + (std::fabs(t.asymStep) + t.trackerStep));
  } else if (t.asymSum < -0.000001) {
    angle = finiteOrZero(angle - (std::fabs(t.asymStep) + t.trackerStep));
  }
  if (angle > 180.0) angle = -180.0;
  if (angle < -180.0) angle = 180.0;
  if (t.activityL + t.activityR < 11.0) {
    if (angle > 0.0) angle = finiteOrZero(angle - t.trackerStep);
    if (angle < 0.0) angle = finiteOrZero(angle + t.trackerStep);
  }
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

    const double turn = -kPi * t.asymmetryAngle / 180.0;
    t.rotCos = finiteOrZero(std::cos(turn));
    t.rotSin = finiteOrZero(std::sin(turn));

    if (t.fillPos >= t.fftSizeInUse) transformBlock(*this, t);
    overlapAdd(*this, t, s.chainL, s.chainR);

    const bool loud = t.posPeakL > 2.0 || t.negPeakL < -2.0 || t.posPeakR > 2.0 || t.negPeakR < -2.0;
    t.trackerDecay = finiteOrZero((loud ? 1000.0 : 0.1) / s.sampleRate);
    followPeaks(s.chainL, t.trackerDecay, t.posPeakL, t.negPeakL);
    followPeaks(s.chainR, t.trackerDecay, t.posPeakR, t.negPeakR);
    t.asymL = finiteOrZero((t.negPeakL + t.posPeakL) * 0.5);
    t.asymR = finiteOrZero((t.negPeakR + t.posPeakR) * 0.5);

    trackActivity(t);
    steerAngle(t, s.sampleRate);
  } else {
    t.asymmetryAngle = 0.0;
  }
  sliderValues[11] = finiteOrZero(t.asymmetryAngle / 180.0);
}
