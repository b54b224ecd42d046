// The four combining passes over N = 8n points. The quarter passes (32 to 512
// points) take every factor from their table; the octant passes (1024 up)
// read angles below pi/4 and take each mirror angle pi/2 - a from the same
// pair with its parts exchanged, so one table read serves two indices.
#include "runtime/fft/fft_butterfly.h"
#include "runtime/fft/fft_kernels.h"

namespace {

struct ForwardSteps {
  static void plain(double* b, int32_t j, int32_t q) { fftstep::forwardPlain(b, j, q); }
  static void pair(double* b, int32_t j, int32_t q, double c, double s) { fftstep::forward(b, j, q, c, s); }
  static void half(double* b, int32_t j, int32_t q) { fftstep::forwardHalf(b, j, q); }
};

struct InverseSteps {
  static void plain(double* b, int32_t j, int32_t q) { fftstep::inversePlain(b, j, q); }
  static void pair(double* b, int32_t j, int32_t q, double c, double s) { fftstep::inverse(b, j, q, c, s); }
  static void half(double* b, int32_t j, int32_t q) { fftstep::inverseHalf(b, j, q); }
};

template <class Steps>
void quarterPass(double* buffer, const double* table, int32_t n) {
  const int32_t q = 2 * n;
  Steps::plain(buffer, 0, q);
  for (int32_t j = 1; j < q; ++j) Steps::pair(buffer, j, q, table[2 * j - 2], table[2 * j - 1]);
}

template <class Steps>
void octantPass(double* buffer, const double* table, int32_t n) {
  const int32_t q = 2 * n;
  Steps::plain(buffer, 0, q);
  for (int32_t j = 1; j < n; ++j) {
    const double c = table[2 * j - 2], s = table[2 * j - 1];
    Steps::pair(buffer, j, q, c, s);
    Steps::pair(buffer, q - j, q, s, c);
  }
  Steps::half(buffer, n, q);
}

}  // namespace

void fftPassForward(double* buffer, const double* table, int32_t n) { quarterPass<ForwardSteps>(buffer, table, n); }
void fftPassInverse(double* buffer, const double* table, int32_t n) { quarterPass<InverseSteps>(buffer, table, n); }
void fftPassForwardOctant(double* buffer, const double* table, int32_t n) { octantPass<ForwardSteps>(buffer, table, n); }
void fftPassInverseOctant(double* buffer, const double* table, int32_t n) { octantPass<InverseSteps>(buffer, table, n); }
