/*
 * Computes the forward and inverse transforms by recursion, in place on interleaved real and
 * imaginary parts. The forward pass splits n points into one problem of half the size and two of a
 * quarter, then recurses into them; the inverse solves those three first and then joins them.
 * Nothing is scaled, so forward followed by inverse returns n times the input. The factors come
 * from the library's own tables, and the form of each sum is part of the result, since regrouping
 * it can change the last bit.
 */
#include "tests/fft/fft_oracle.h"

#include "runtime/fft/fft.h"

namespace {

enum class Factor { kNone, kPair, kHalf };

// Where the pass of n points takes the factor of index j from.
Factor factorOf(int32_t n, int32_t j, double& c, double& s) {
  // The factor of index 0 is 1 and is not stored; the tables begin at index 1.
  if (j == 0) return Factor::kNone;
  const double* t16 = fftTwiddleTable(16);
  if (n == 8) return Factor::kHalf;
  if (n == 16) {
    if (j == 2) return Factor::kHalf;
    // Index 3 swaps the first pair instead of reading the table's third one, whose cosine differs
    // from t16[1] in the last bit.
    c = j == 1 ? t16[0] : t16[1];
    s = j == 1 ? t16[1] : t16[0];
    return Factor::kPair;
  }
  const double* t = fftTwiddleTable(n);
  // Up to 512 points the table holds all indices below n/4, above that only those below n/8.
  if (n <= 512 || j < n / 8) {
    c = t[2 * (j - 1)];
    s = t[2 * (j - 1) + 1];
    return Factor::kPair;
  }
  if (j == n / 8) return Factor::kHalf;
  // The upper indices mirror the lower ones, as cos(x) = sin(pi/2 - x). For n = 1024 and j = 200,
  // e is 55, the pair of index 56, read with sine and cosine exchanged.
  const int32_t e = n / 4 - j - 1;
  c = t[2 * e + 1];
  s = t[2 * e];
  return Factor::kPair;
}

// The two middle entries of the table differ in the last bit; this is the larger one.
double sqrtHalf() { return fftTwiddleTable(16)[2]; }

double* at(double* b, int32_t value) { return b + 2 * value; }

void passForward(double* b, int32_t n) {
  const int32_t q = n / 4;
  for (int32_t j = 0; j < q; ++j) {
    double *p0 = at(b, j), *p1 = at(b, j + q), *p2 = at(b, j + 2 * q), *p3 = at(b, j + 3 * q);
    const double tre = p0[0] - p2[0], tim = p0[1] - p2[1];
    const double ure = p1[0] - p3[0], uim = p1[1] - p3[1];
    p0[0] = p0[0] + p2[0];
    p0[1] = p0[1] + p2[1];
    p1[0] = p1[0] + p3[0];
    p1[1] = p1[1] + p3[1];
    // With t = p0 - p2 and u = p1 - p3, a is t + iu and b is t - iu.
    const double are = tre - uim, aim = tim + ure;
    const double bre = tre + uim, bim = tim - ure;
    double c = 0, s = 0;
    switch (factorOf(n, j, c, s)) {
      case Factor::kNone:
        p2[0] = are, p2[1] = aim, p3[0] = bre, p3[1] = bim;
        break;
      case Factor::kPair:
        // a is multiplied by c + is and b by its conjugate c - is, so one table pair serves both
        // quarters.
        p2[0] = are * c - s * aim, p2[1] = are * s + aim * c;
        p3[0] = bim * s + bre * c, p3[1] = c * bim - bre * s;
        break;
      case Factor::kHalf:
        // Here c equals s, so the parts are added first and multiplied once, which rounds
        // differently from the general form.
        p2[0] = (are - aim) * sqrtHalf(), p2[1] = (are + aim) * sqrtHalf();
        p3[0] = (bre + bim) * sqrtHalf(), p3[1] = (bim - bre) * sqrtHalf();
        break;
    }
  }
}

void passInverse(double* b, int32_t n) {
  const int32_t q = n / 4;
  for (int32_t j = 0; j < q; ++j) {
    double *p0 = at(b, j), *p1 = at(b, j + q), *p2 = at(b, j + 2 * q), *p3 = at(b, j + 3 * q);
    double y2re = p2[0], y2im = p2[1], y3re = p3[0], y3im = p3[1];
    double c = 0, s = 0;
    switch (factorOf(n, j, c, s)) {
      case Factor::kNone:
        break;
      case Factor::kPair:
        // The conjugate factors undo the turn of the forward pass.
        y2re = p2[0] * c + p2[1] * s, y2im = p2[1] * c - p2[0] * s;
        y3re = p3[0] * c - p3[1] * s, y3im = p3[1] * c + p3[0] * s;
        break;
      case Factor::kHalf:
        y2re = (p2[0] + p2[1]) * sqrtHalf(), y2im = (p2[1] - p2[0]) * sqrtHalf();
        y3re = (p3[0] - p3[1]) * sqrtHalf(), y3im = (p3[0] + p3[1]) * sqrtHalf();
        break;
    }
    const double sre = y2re + y3re, sim = y2im + y3im;
    const double dre = y2re - y3re, dim = y2im - y3im;
    const double a0re = p0[0], a0im = p0[1], a1re = p1[0], a1im = p1[1];
    p0[0] = a0re + sre, p0[1] = a0im + sim;
    p2[0] = a0re - sre, p2[1] = a0im - sim;
    // p1 gets a1 - id and p3 gets a1 + id, where d is y2 - y3.
    p1[0] = a1re + dim, p1[1] = a1im - dre;
    p3[0] = a1re - dim, p3[1] = a1im + dre;
  }
}

void twoPoint(double* b) {
  const double re = b[0], im = b[1];
  b[0] = re + b[2], b[1] = im + b[3];
  b[2] = re - b[2], b[3] = im - b[3];
}

}  // namespace

void oracleForward(double* b, int32_t n) {
  if (n < 2) return;
  if (n == 2) return twoPoint(b);
  passForward(b, n);
  // Offsets are in doubles. For n = 16 the three calls cover values 0 to 7, 8 to 11 and 12 to 15.
  oracleForward(b, n / 2);
  oracleForward(b + n, n / 4);
  oracleForward(b + 3 * n / 2, n / 4);
}

void oracleInverse(double* b, int32_t n) {
  if (n < 2) return;
  if (n == 2) return twoPoint(b);
  // The parts must be finished before the pass, which combines their results.
  oracleInverse(b, n / 2);
  oracleInverse(b + n, n / 4);
  oracleInverse(b + 3 * n / 2, n / 4);
  passInverse(b, n);
}
