// Complex product loops over interleaved buffers, two values per step. Both
// values of a step are read before either is written, so an output may be
// the same buffer as an input.
#include "runtime/fft/fft.h"

namespace {

struct Product {
  double re, im;
};

inline Product product(const double* p, const double* q) {
  return {p[0] * q[0] - p[1] * q[1], p[0] * q[1] + p[1] * q[0]};
}

bool isPairCount(int32_t n) { return n >= 2 && (n & 1) == 0; }

}  // namespace

void complexMul(double* c, const double* a, const double* b, int32_t n) {
  if (!isPairCount(n)) return;
  for (int32_t k = 0; k < n; k += 2) {
    const Product p0 = product(a + 2 * k, b + 2 * k);
    const Product p1 = product(a + 2 * k + 2, b + 2 * k + 2);
    c[2 * k] = p0.re;
    c[2 * k + 1] = p0.im;
    c[2 * k + 2] = p1.re;
    c[2 * k + 3] = p1.im;
  }
}

void complexMulInPlace(double* a, const double* b, int32_t n) { complexMul(a, a, b, n); }

void complexMulAdd(double* c, const double* a, const double* b, int32_t n) {
  if (!isPairCount(n)) return;
  for (int32_t k = 0; k < n; k += 2) {
    const Product p0 = product(a + 2 * k, b + 2 * k);
    const Product p1 = product(a + 2 * k + 2, b + 2 * k + 2);
    c[2 * k] += p0.re;
    c[2 * k + 1] += p0.im;
    c[2 * k + 2] += p1.re;
    c[2 * k + 3] += p1.im;
  }
}
