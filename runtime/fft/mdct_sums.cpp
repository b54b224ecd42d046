// The MDCT by its defining sums, term by term in ascending order: the path of
// the sizes up to 32 and of any plan whose tables are missing.
#include <cmath>

#include "runtime/fft/fft_constants.h"
#include "runtime/fft/mdct.h"

// The cosine's argument is multiplied out in the order each definition writes
// it: the two directions round differently, and these are the reference bits.
void mdctForwardSums(int32_t n, const double* input, double* output, double scale) {
  const double step = kFftPi / (2.0 * n);
  for (int32_t k = 0; k < n / 2; ++k) {
    double sum = 0.0;
    // cos(pi/(2n) * (2j + 1 + n/2) * (2k + 1))
    for (int32_t j = 0; j < n; ++j)
      sum += input[j] * std::cos(step * (2.0 * j + 1.0 + n / 2) * (2.0 * k + 1.0));
    output[k] = scale * sum;
  }
}

void mdctBackwardSums(int32_t n, const double* input, double* output, double scale) {
  const double step = kFftPi / (2.0 * n);
  for (int32_t i = 0; i < n; ++i) {
    double sum = 0.0;
    // cos(pi/(2n) * (2k + 1) * (2i + 1 + n/2))
    for (int32_t k = 0; k < n / 2; ++k)
      sum += input[k] * std::cos(step * (2.0 * k + 1.0) * (2.0 * i + 1.0 + n / 2));
    output[i] = scale * sum;
  }
}
