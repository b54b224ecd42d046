// The four combining passes over N = 8n points. The quarter passes (32 to 512
// points) take every factor from their table; the octant passes (1024 up)
// read angles below pi/4 and take each mirror angle pi/2 - a from the same
// pair with its parts exchanged, so one table read serves two indices.
#include "runtime/fft/fft_butterfly.h"
#include "runtime/fft/fft_kernels.h"

void fftPassForward(double* buffer, const double* table, int32_t n) {
  const int32_t q = 2 * n;
  fftstep::forwardPlain(buffer, 0, q);
  for (int32_t j = 1; j < q; ++j) fftstep::forward(buffer, j, q, table[2 * j - 2], table[2 * j - 1]);
}

void fftPassInverse(double* buffer, const double* table, int32_t n) {
  const int32_t q = 2 * n;
  fftstep::inversePlain(buffer, 0, q);
  for (int32_t j = 1; j < q; ++j) fftstep::inverse(buffer, j, q, table[2 * j - 2], table[2 * j - 1]);
}

void fftPassForwardOctant(double* buffer, const double* table, int32_t n) {
  const int32_t q = 2 * n;
  fftstep::forwardPlain(buffer, 0, q);
  for (int32_t j = 1; j < n; ++j) {
    const double c = table[2 * j - 2], s = table[2 * j - 1];
    fftstep::forward(buffer, j, q, c, s);
    fftstep::forward(buffer, q - j, q, s, c);
  }
  fftstep::forwardHalf(buffer, n, q);
}

void fftPassInverseOctant(double* buffer, const double* table, int32_t n) {
  const int32_t q = 2 * n;
  fftstep::inversePlain(buffer, 0, q);
  for (int32_t j = 1; j < n; ++j) {
    const double c = table[2 * j - 2], s = table[2 * j - 1];
    fftstep::inverse(buffer, j, q, c, s);
    fftstep::inverse(buffer, q - j, q, s, c);
  }
  fftstep::inverseHalf(buffer, n, q);
}
