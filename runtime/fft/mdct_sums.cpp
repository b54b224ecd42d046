// The MDCT by its defining sums, term by term in ascending order: the path of
// the sizes up to 32 and of any plan whose tables are missing.
#include <cmath>

#include "runtime/fft/fft_constants.h"
#include "runtime/fft/mdct.h"

namespace {

// cos(pi/(2n) * (2j + 1 + n/2) * (2k + 1))
double basis(int32_t n, int32_t j, int32_t k) {
  return std::cos(kFftPi / (2.0 * n) * (2.0 * j + 1.0 + n / 2) * (2.0 * k + 1.0));
}

}  // namespace

void mdctForwardSums(int32_t n, const double* input, double* output, double scale) {
  for (int32_t k = 0; k < n / 2; ++k) {
    double sum = 0.0;
    for (int32_t j = 0; j < n; ++j) sum += input[j] * basis(n, j, k);
    output[k] = scale * sum;
  }
}

void mdctBackwardSums(int32_t n, const double* input, double* output, double scale) {
  for (int32_t i = 0; i < n; ++i) {
    double sum = 0.0;
    for (int32_t k = 0; k < n / 2; ++k) sum += input[k] * basis(n, i, k);
    output[i] = scale * sum;
  }
}
