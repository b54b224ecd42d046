// fftRun: the mode dispatcher over fftComplex and the in-place reorderings
// between transform order and natural order, one cycle at a time.
#include "runtime/fft/fft.h"

namespace {

void copyValue(double* buffer, uint32_t to, uint32_t from) {
  buffer[2 * to] = buffer[2 * from];
  buffer[2 * to + 1] = buffer[2 * from + 1];
}

// Afterwards index k holds what position perm[k] held.
void toNatural(double* buffer, const int32_t* perm, const uint32_t* starts) {
  for (; *starts != 0; ++starts) {
    const uint32_t s = *starts;
    const double re = buffer[2 * s], im = buffer[2 * s + 1];
    uint32_t d = s;
    for (uint32_t j = perm[d]; j != s; j = perm[d]) {
      copyValue(buffer, d, j);
      d = j;
    }
    buffer[2 * d] = re;
    buffer[2 * d + 1] = im;
  }
}

// Afterwards position perm[k] holds what index k held.
void toTransform(double* buffer, const int32_t* perm, const uint32_t* starts) {
  for (; *starts != 0; ++starts) {
    const uint32_t s = *starts;
    double re = buffer[2 * s], im = buffer[2 * s + 1];
    for (uint32_t j = perm[s]; j != s; j = perm[j]) {
      const double nextRe = buffer[2 * j], nextIm = buffer[2 * j + 1];
      buffer[2 * j] = re;
      buffer[2 * j + 1] = im;
      re = nextRe;
      im = nextIm;
    }
    buffer[2 * s] = re;
    buffer[2 * s + 1] = im;
  }
}

}  // namespace

void fftRun(uint32_t L, double* buffer, uint32_t mode) {
  if (L > 15) return;
  const int32_t n = 1 << L;
  switch (mode) {
    case kFftForward:
    case kFftInverse:
      fftComplex(buffer, n, static_cast<int32_t>(mode));
      break;
    case kFftToNatural:
      if (L >= 2) toNatural(buffer, fftPermTable(n), fftCycleStarts(L));
      break;
    case kFftToTransform:
      if (L >= 2) toTransform(buffer, fftPermTable(n), fftCycleStarts(L));
      break;
    default:
      break;
  }
}
