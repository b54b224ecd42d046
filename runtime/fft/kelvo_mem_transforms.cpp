// The script's spectral operations on its paged memory. Each works in place on
// one region of one page; a region that would run past its page's end is
// refused, so nothing outside the script memory is ever touched.
#include "runtime/fft/fft.h"
#include "runtime/fft/mdct.h"
#include "runtime/kelvo_memory.h"

namespace {

// Position of the highest set bit of h > 0, counted from 1.
int32_t bitLength(int32_t h) {
  int32_t L = 0;
  for (; h > 0; h >>= 1) ++L;
  return L;
}

bool fitsInPage(int32_t index, int64_t floats) {
  return CKelvoMemory::cellOf(index) + floats <= kMemoryPageSize;
}

}  // namespace

void CKelvoMemory::memFft(int32_t index, int32_t size, int32_t mode) {
  const int32_t h = size >> 1;
  if (h <= 0) return;
  const int32_t L = bitLength(h);
  if (L < 4 || L > 15) return;
  double* page = pageCells(index);
  if (!fitsInPage(index, 2 << L)) return;
  fftRun(static_cast<uint32_t>(L), page + cellOf(index), static_cast<uint32_t>(mode));
}

void CKelvoMemory::memComplexMul(int32_t dest, int32_t src, int32_t count) {
  const double* srcPage = pageCells(src);
  double* destPage = pageCells(dest);
  const int32_t pairs = count & ~1;
  if (pairs < 2) return;
  if (!fitsInPage(src, 2 * int64_t{pairs}) || !fitsInPage(dest, 2 * int64_t{pairs})) return;
  complexMulInPlace(destPage + cellOf(dest), srcPage + cellOf(src), pairs);
}

void CKelvoMemory::memMdct(int32_t index, int32_t size, bool inverse) {
  if (size < 2) return;
  const int32_t n = 1 << (bitLength(size) - 1);
  if (n < 32 || n > kMdctMaxSize) return;
  const MdctPlan* plan = mdctPlanFor(n);
  double* page = pageCells(index);
  if (plan == nullptr || plan->window == nullptr || !fitsInPage(index, n)) return;
  double* region = page + cellOf(index);
  double buffer[kMdctMaxSize];
  if (inverse) {
    mdctBackward(plan, region, buffer);
    mdctWindow(plan, buffer, region);
  } else {
    double work[kMdctMaxSize];
    mdctWindow(plan, region, buffer);
    mdctForward(plan, buffer, region, work);
  }
}
