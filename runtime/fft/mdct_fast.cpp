// The fast MDCT of n above 32 points: a pre-rotation that folds the n inputs
// into n/4 complex values, the butterfly network, the bit-reversal step, and
// a post-rotation by the plan's region B factors.
#include "runtime/fft/mdct_fast.h"

// The input is the upper half of data and the result fills the lower half, so no pair is
// overwritten before it is read: with n = 64, values 32 to 63 are combined into 0 to 31. Each
// round takes two pairs and writes one at either end, working inward.
void mdctBitReverse(const MdctPlan* plan, double* data) {
  const int32_t n = plan->size, half = n / 2;
  const int32_t* r = plan->reversal;
  const double* t = plan->rotation + n;
  for (int32_t j = 0; j < n / 8; ++j) {
    const double* p = data + half + r[2 * j];
    const double* q = data + half + r[2 * j + 1];
    const double c = t[2 * j], s = t[2 * j + 1];
    const double r0 = p[1] - q[1];
    const double r1 = p[0] + q[0];
    const double r2 = r1 * c + r0 * s;
    const double r3 = r1 * s - r0 * c;
    // The factors in t already carry a factor 1/2, so halving here gives h0 and h1 the same weight
    // as r2 and r3.
    const double h0 = (p[1] + q[1]) * 0.5;
    const double h1 = (p[0] - q[0]) * 0.5;
    data[2 * j] = h0 + r2;
    data[2 * j + 1] = h1 + r3;
    data[half - 2 - 2 * j] = h0 - r2;
    data[half - 1 - 2 * j] = r3 - h1;
  }
}

void mdctForwardFast(const MdctPlan* plan, const double* x, double* out, double* w) {
  const int32_t n = plan->size, half = n / 2, quarter = n / 4;
  const int32_t sixteenth = n / 16, threeSixteenths = 3 * n / 16;
  const double* t = plan->rotation;
  for (int32_t m = 0; m < quarter; ++m) {
    const double c = t[half - 2 - 2 * m], s = t[half - 1 - 2 * m];
    // p takes the even positions downward and q the odd ones upward, each wrapping round once, so
    // every input is used exactly once. With n = 64, p runs from 44 to 0, then 60 to 48, and q
    // from 49 to 61, then 1 to 45; m = 0 gives r0 = x[46] + x[49].
    const int32_t p = m < threeSixteenths ? half + quarter - 4 - 4 * m : n - 4 - 4 * (m - threeSixteenths);
    const int32_t q = m < sixteenth ? half + quarter + 1 + 4 * m : 1 + 4 * (m - sixteenth);
    double r0, r1;
    if (m < sixteenth) {
      r0 = x[p + 2] + x[q];
      r1 = x[p] + x[q + 2];
    } else if (m < threeSixteenths) {
      r0 = x[p + 2] - x[q];
      r1 = x[p] - x[q + 2];
    } else {
      r0 = -x[p + 2] - x[q];
      r1 = -x[p] - x[q + 2];
    }
    w[half + 2 * m] = r0 * c + r1 * s;
    w[half + 2 * m + 1] = r1 * c - r0 * s;
  }
  mdctButterflies(plan->log2Size, t, w + half, half);
  mdctBitReverse(plan, w);
  const double scale = plan->scale;
  for (int32_t m = 0; m < quarter; ++m) {
    const double c = t[half + 2 * m], s = t[half + 2 * m + 1];
    out[m] = (w[2 * m] * c + w[2 * m + 1] * s) * scale;
    out[half - 1 - m] = (w[2 * m] * s - w[2 * m + 1] * c) * scale;
  }
}

void mdctBackwardFast(const MdctPlan* plan, const double* x, double* y) {
  const int32_t n = plan->size, half = n / 2, quarter = n / 4;
  const double* t = plan->rotation;
  // Each round consumes eight coefficients from the end of x, sending the odd-indexed ones down
  // from the middle of y's upper half and the even-indexed ones up from it.
  for (int32_t q = 0; q < n / 16; ++q) {
    const int32_t u = half - 8 * q;
    const double* a = t + quarter + 4 * q;
    double* o = y + half + quarter - 4 - 4 * q;
    o[0] = -x[u - 5] * a[3] - x[u - 7] * a[2];
    o[1] = x[u - 7] * a[3] - x[u - 5] * a[2];
    o[2] = -x[u - 1] * a[1] - x[u - 3] * a[0];
    o[3] = x[u - 3] * a[1] - x[u - 1] * a[0];
    const double* b = t + quarter - 4 - 4 * q;
    o = y + half + quarter + 4 * q;
    o[0] = x[u - 4] * b[3] + x[u - 2] * b[2];
    o[1] = x[u - 4] * b[2] - x[u - 2] * b[3];
    o[2] = x[u - 8] * b[1] + x[u - 6] * b[0];
    o[3] = x[u - 8] * b[0] - x[u - 6] * b[1];
  }
  mdctButterflies(plan->log2Size, t, y + half, half);
  mdctBitReverse(plan, y);
  // First every A and B from the lower half, parked in the free upper half
  // (B(m) at half + quarter + m, A(m) at half + quarter - 1 - m), then unfolded.
  for (int32_t m = 0; m < quarter; ++m) {
    const double c = t[half + 2 * m], s = t[half + 2 * m + 1];
    const double a = y[2 * m] * s - y[2 * m + 1] * c;
    const double b = -(y[2 * m] * c + y[2 * m + 1] * s);
    // Unfolding at once would destroy pairs still to be read: with n = 64, m = 0 belongs in y[15]
    // and y[16], which rounds 7 and 8 still need.
    y[half + quarter + m] = b;
    y[half + quarter - 1 - m] = a;
  }
  for (int32_t m = 0; m < quarter; ++m) {
    // A must be read before the last line of the round puts B in its place. The lower half comes
    // out antisymmetric and the upper half symmetric.
    const double a = y[half + quarter - 1 - m];
    y[quarter - 1 - m] = a;
    y[quarter + m] = -a;
    y[half + quarter - 1 - m] = y[half + quarter + m];
  }
}
