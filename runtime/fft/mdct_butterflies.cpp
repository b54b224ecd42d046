// The MDCT's butterfly network over n/2 values taken as pairs: every stage
// splits each block of the stage before in two, from one block of n/2 values
// down to blocks of 4. Blocks above 32 values read their factors from the
// rotation table, smaller ones use the constants of pi/8 steps.
#include "runtime/fft/fft_constants.h"
#include "runtime/fft/mdct.h"

namespace {

// (cos phi, -sin phi) for phi = k * pi/8, k = 0 .. 7: the factors of a
// 32-value block; a block of p values reads every (32/p)th of them.
const double kSmallFactors[16] = {
    1.0,           -0.0,         kFftCos8,      -kFftSin8,     kFftSqrtHalf,  -kFftSqrtHalf,
    kFftSin8,      -kFftCos8,    0.0,           -1.0,          -kFftSin8,     -kFftCos8,
    -kFftSqrtHalf, -kFftSqrtHalf, -kFftCos8,    -kFftSin8};

// One block of p values; factor k is the pair at factors[k * stride].
void butterflyBlock(double* block, int32_t p, const double* factors, int32_t stride) {
  for (int32_t k = 0; k < p / 4; ++k) {
    double* lower = block + p / 2 - 2 - 2 * k;
    double* upper = block + p - 2 - 2 * k;
    const double c = factors[k * stride], minusSin = factors[k * stride + 1];
    const double a = upper[0] - lower[0];
    const double b = upper[1] - lower[1];
    upper[0] = upper[0] + lower[0];
    upper[1] = upper[1] + lower[1];
    lower[0] = a * c + b * minusSin;
    lower[1] = b * c - a * minusSin;
  }
}

void smallBlock(double* block, int32_t p) { butterflyBlock(block, p, kSmallFactors, 2 * (32 / p)); }

void butterfly8(double* data) {
  smallBlock(data, 8);
  smallBlock(data, 4);
  smallBlock(data + 4, 4);
}

void butterfly32(double* data) {
  smallBlock(data, 32);
  mdctButterfly16(data);
  mdctButterfly16(data + 16);
}

}  // namespace

void mdctButterfly16(double* data) {
  smallBlock(data, 16);
  butterfly8(data);
  butterfly8(data + 8);
}

void mdctButterflies(int32_t log2Size, const double* rotation, double* data, int32_t count) {
  const int32_t n = 1 << log2Size;
  for (int32_t p = count; p > 32; p /= 2)
    for (int32_t block = 0; block < count; block += p) butterflyBlock(data + block, p, rotation, 2 * n / p);
  for (int32_t run = 0; run < count; run += 32) butterfly32(data + run);
}
