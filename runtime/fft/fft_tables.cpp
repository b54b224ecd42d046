// Process-wide twiddle and permutation tables, built once by the first
// runtime object and read-only from then on.
#include <cmath>

#include "runtime/fft/fft.h"
#include "runtime/fft/fft_constants.h"
#include "runtime/fft/one_time_gate.h"

namespace {

constexpr int32_t kTwiddlePairs = 8304;
constexpr int32_t kPermEntries = 65534;

// Sizes 16 .. 512 cover the angles below pi/2, sizes from 1024 up only those
// below pi/4 (the passes take the rest by symmetry).
int32_t twiddleCountOf(int32_t n) { return n <= 512 ? n / 4 - 1 : n / 8 - 1; }

// Offset in pairs of the table of size n: the tables lie in increasing size.
int32_t twiddleOffsetOf(int32_t n) {
  int32_t offset = 0;
  for (int32_t m = 16; m < n; m *= 2) offset += twiddleCountOf(m);
  return offset;
}

bool isTableSize(int32_t n) { return n >= 16 && n <= 32768 && (n & (n - 1)) == 0; }

double fftTwiddlePairs[2 * kTwiddlePairs];
int32_t fftPermutation[kPermEntries];
COneTimeGate gTablesGate;

}  // namespace

std::atomic<int32_t> fftTablesReady{0};

int32_t fftTwiddleCount(int32_t n) { return isTableSize(n) ? twiddleCountOf(n) : 0; }

const double* fftTwiddleTable(int32_t n) {
  return isTableSize(n) ? fftTwiddlePairs + 2 * twiddleOffsetOf(n) : nullptr;
}

uint32_t fftPermIndex(uint32_t a, uint32_t n) {
  if (n <= 2) return a;
  if (a < n / 2) return 2 * fftPermIndex(a, n / 2);
  if (a < 3 * n / 4) return 4 * fftPermIndex(a - n / 2, n / 4) + 1;
  return (4 * fftPermIndex(a - 3 * n / 4, n / 4) - 1) & (n - 1);
}

int32_t fftPermEntry(int32_t k, int32_t n) { return fftPermutation[k + n - 2]; }

const int32_t* fftPermTable(int32_t n) { return fftPermutation + (n - 2); }

void fftInitTables() {
  double* pair = fftTwiddlePairs;
  const double fixed16[6] = {kFftCos8, kFftSin8, kFftSqrtHalf, kFftSin4, kFftCos38, kFftCos8};
  for (double v : fixed16) *pair++ = v;
  for (int32_t n = 32; n <= 32768; n *= 2) {
    const double step = 2.0 * kFftPi / n;
    for (int32_t k = 1; k <= twiddleCountOf(n); ++k) {
      const double angle = k * step;
      *pair++ = std::cos(angle);
      *pair++ = std::sin(angle);
    }
  }
  for (uint32_t n = 2; n <= 32768; n *= 2) {
    int32_t* sub = fftPermutation + (n - 2);
    sub[0] = 0;
    for (uint32_t u = 1; u < n; ++u) sub[(n - fftPermIndex(u, n)) & (n - 1)] = static_cast<int32_t>(u);
  }
  fftTablesReady.store(1, std::memory_order_release);
}

void fftEnsureTables() {
  if (fftTablesReady.load(std::memory_order_acquire) != 0) return;
  gTablesGate.run([] {
    fftInitTables();
    return true;
  });
}
