// The butterfly of one index j of a combining pass, forward and inverse, with
// its three twiddle forms: none (j = 0), a (cos, sin) pair, and the sqrt(1/2)
// rule at pi/4. `b` is the pass's first value, `q` its quarter length, both
// in complex values. The order of operations fixes every rounding.
#pragma once

#include <cstdint>

#include "runtime/fft/fft_constants.h"

namespace fftstep {

struct Cx {
  double re, im;
};

inline Cx load(const double* b, int32_t i) { return {b[2 * i], b[2 * i + 1]}; }
inline void store(double* b, int32_t i, double re, double im) {
  b[2 * i] = re;
  b[2 * i + 1] = im;
}

// Stores the two sums; leaves A = t + i*u and B = t - i*u.
inline void forwardSplit(double* b, int32_t j, int32_t q, Cx& a, Cx& bb) {
  const Cx x0 = load(b, j), x1 = load(b, j + q), x2 = load(b, j + 2 * q), x3 = load(b, j + 3 * q);
  const Cx t = {x0.re - x2.re, x0.im - x2.im};
  const Cx u = {x1.re - x3.re, x1.im - x3.im};
  store(b, j, x0.re + x2.re, x0.im + x2.im);
  store(b, j + q, x1.re + x3.re, x1.im + x3.im);
  a = {t.re - u.im, t.im + u.re};
  bb = {t.re + u.im, t.im - u.re};
}

inline void forwardPlain(double* b, int32_t j, int32_t q) {
  Cx a, bb;
  forwardSplit(b, j, q, a, bb);
  store(b, j + 2 * q, a.re, a.im);
  store(b, j + 3 * q, bb.re, bb.im);
}

inline void forward(double* b, int32_t j, int32_t q, double c, double s) {
  Cx a, bb;
  forwardSplit(b, j, q, a, bb);
  store(b, j + 2 * q, a.re * c - s * a.im, a.re * s + a.im * c);
  store(b, j + 3 * q, bb.im * s + bb.re * c, c * bb.im - bb.re * s);
}

inline void forwardHalf(double* b, int32_t j, int32_t q) {
  Cx a, bb;
  forwardSplit(b, j, q, a, bb);
  store(b, j + 2 * q, (a.re - a.im) * kFftSqrtHalf, (a.re + a.im) * kFftSqrtHalf);
  store(b, j + 3 * q, (bb.re + bb.im) * kFftSqrtHalf, (bb.im - bb.re) * kFftSqrtHalf);
}

// Joins a0, a1 with the rotated y2 = a2*conj(w) and y3 = a3*w.
inline void inverseJoin(double* b, int32_t j, int32_t q, Cx y2, Cx y3) {
  const Cx a0 = load(b, j), a1 = load(b, j + q);
  const Cx sum = {y2.re + y3.re, y2.im + y3.im};
  const Cx dif = {y2.re - y3.re, y2.im - y3.im};
  store(b, j, a0.re + sum.re, a0.im + sum.im);
  store(b, j + 2 * q, a0.re - sum.re, a0.im - sum.im);
  store(b, j + q, a1.re + dif.im, a1.im - dif.re);
  store(b, j + 3 * q, a1.re - dif.im, a1.im + dif.re);
}

inline void inversePlain(double* b, int32_t j, int32_t q) {
  inverseJoin(b, j, q, load(b, j + 2 * q), load(b, j + 3 * q));
}

inline void inverse(double* b, int32_t j, int32_t q, double c, double s) {
  const Cx a2 = load(b, j + 2 * q), a3 = load(b, j + 3 * q);
  inverseJoin(b, j, q, {a2.re * c + a2.im * s, a2.im * c - a2.re * s},
              {a3.re * c - a3.im * s, a3.im * c + a3.re * s});
}

inline void inverseHalf(double* b, int32_t j, int32_t q) {
  const Cx a2 = load(b, j + 2 * q), a3 = load(b, j + 3 * q);
  inverseJoin(b, j, q, {(a2.re + a2.im) * kFftSqrtHalf, (a2.im - a2.re) * kFftSqrtHalf},
              {(a3.re - a3.im) * kFftSqrtHalf, (a3.re + a3.im) * kFftSqrtHalf});
}

// The 2-point transform of values i and i + 1, the same both ways.
inline void two(double* b, int32_t i) {
  const Cx a0 = load(b, i), a1 = load(b, i + 1);
  store(b, i, a0.re + a1.re, a0.im + a1.im);
  store(b, i + 1, a0.re - a1.re, a0.im - a1.im);
}

// 4 points: the pass of 4 (j = 0 only) and the 2-point transform of its first half.
inline void fourForward(double* b) {
  forwardPlain(b, 0, 1);
  two(b, 0);
}

inline void fourInverse(double* b) {
  two(b, 0);
  inversePlain(b, 0, 1);
}

}  // namespace fftstep
