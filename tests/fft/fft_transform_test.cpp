// fftComplex and its kernels against the plain recursion, bit for bit, and
// against the transform's meaning (the DFT in transform order).
#include <complex>

#include "runtime/fft/fft_kernels.h"
#include "tests/fft/fft_oracle.h"
#include "tests/fft/fft_test_util.h"

namespace {

using FftTransform = FftTest;

// Powers of two from 2 to 32768, fifteen sizes in all. The loop ends when n reaches 65536, far
// below the int32_t limit.
std::vector<int32_t> allSizes() {
  std::vector<int32_t> sizes;
  for (int32_t n = 2; n <= 32768; n *= 2) sizes.push_back(n);
  return sizes;
}

TEST_F(FftTransform, EverySizeAndDirectionEqualsThePlainRecursionBitForBit) {
  for (int32_t n : allSizes()) {
    for (int32_t inverse : {0, 1}) {
      for (bool wide : {false, true}) {
        // A size of n points takes 2 * n doubles, real and imaginary parts interleaved. The seed
        // differs for each combination, for example 8 to 11 for n = 2 and 16 to 19 for n = 4, so a
        // failure can be repeated from its message.
        std::vector<double> ours = randomValues(2 * n, n * 4 + inverse * 2 + wide, wide);
        std::vector<double> reference = ours;
        // The transform works in place, so the reference has to be copied from the input before
        // this call.
        fftComplex(ours.data(), n, inverse);
        (inverse ? oracleInverse : oracleForward)(reference.data(), n);
        // The comparison is on bytes, so even 0.0 against -0.0 counts as a difference. A failure
        // prints the index of the first double that differs.
        EXPECT_EQ(firstDifference(ours, reference), -1)
            << "size " << n << (inverse ? " inverse" : " forward") << (wide ? " wide" : "");
      }
    }
  }
}

// One fixed-size kernel. The size is in complex points, so the kernel works on 2 * points doubles,
// and the direction picks the oracle to compare with.
struct KernelCase {
  const char* name;
  void (*kernel)(double*);
  int32_t points;
  bool inverse;
};

const KernelCase kKernels[] = {
    {"8 forward", fftKernel8Forward, 8, false},         {"8 inverse", fftKernel8Inverse, 8, true},
    {"16 forward", fftKernel16Forward, 16, false},      {"16 inverse", fftKernel16Inverse, 16, true},
    {"128 forward", fftKernel128Forward, 128, false},   {"128 inverse", fftKernel128Inverse, 128, true},
    {"512 forward", fftKernel512Forward, 512, false},   {"512 inverse", fftKernel512Inverse, 512, true},
    {"1024 forward", fftKernel1024Forward, 1024, false}, {"1024 inverse", fftKernel1024Inverse, 1024, true},
    {"2048 forward", fftKernel2048Forward, 2048, false}, {"8192 forward", fftKernel8192Forward, 8192, false},
    {"8192 inverse", fftKernel8192Inverse, 8192, true},
};

// Each kernel on a region that starts at an odd float of a larger buffer:
// the region equals the recursion and nothing around it changes.
TEST_F(FftTransform, KernelsEqualTheRecursionAndTouchOnlyTheirRegion) {
  for (const KernelCase& k : kKernels) {
    // With 8 points the buffer holds 22 doubles: the region is 3 to 18, the guards are 0 to 2 and
    // 19 to 21. The odd start means a kernel may not rely on a region aligned to a whole complex
    // value.
    const size_t guard = 3, floats = 2 * static_cast<size_t>(k.points);
    std::vector<double> buffer = randomValues(floats + 2 * guard, k.points + k.inverse);
    const std::vector<double> before = buffer;
    // Taken from the untouched copy, so the oracle starts from the same input as the kernel.
    std::vector<double> reference(before.begin() + guard, before.begin() + guard + floats);
    k.kernel(buffer.data() + guard);
    (k.inverse ? oracleInverse : oracleForward)(reference.data(), k.points);
    EXPECT_TRUE(sameBits(buffer.data() + guard, reference.data(), floats)) << k.name;
    // The guards hold random values rather than zeros, so a stray write of zeros would show up
    // too.
    EXPECT_TRUE(sameBits(buffer.data(), before.data(), guard)) << k.name;
    EXPECT_TRUE(sameBits(buffer.data() + guard + floats, before.data() + guard + floats, guard)) << k.name;
  }
}

TEST_F(FftTransform, SizesWithoutACaseLeaveTheBufferUnchanged) {
  // Below the smallest size, not a power of two, above the largest, and negative. The buffer holds
  // only 128 points, so the call must refuse 65536 before touching any data.
  for (int32_t n : {0, 1, 3, 100, 65536, -8}) {
    for (int32_t inverse : {0, 1}) {
      std::vector<double> buffer = randomValues(256, 7);
      const std::vector<double> before = buffer;
      fftComplex(buffer.data(), n, inverse);
      EXPECT_EQ(firstDifference(buffer, before), -1) << n;
    }
  }
}

TEST_F(FftTransform, TwoAndFourPoints) {
  // Two points give the sum and the difference in both directions, so 0 and 7 share one expected
  // result: 1.5 + 0.25 = 1.75 and -2 + 3 = 1, then 1.5 - 0.25 = 1.25 and -2 - 3 = -5.
  for (int32_t inverse : {0, 7}) {
    double two[4] = {1.5, -2.0, 0.25, 3.0};
    fftComplex(two, 2, inverse);
    EXPECT_EQ(std::vector<double>(two, two + 4), (std::vector<double>{1.75, 1.0, 1.25, -5.0}));
  }
  // Real (0, 1, 0, 0): bins 0, 2, 3, 1 = 1, -1, i, -i.
  double four[8] = {0, 0, 1, 0, 0, 0, 0, 0};
  // A one at sample 1 makes bin k equal to (-i)^k, so the four bins differ and the check pins down
  // their order as well as their values.
  fftComplex(four, 4, 0);
  EXPECT_EQ(std::vector<double>(four, four + 8), (std::vector<double>{1, 0, -1, 0, 0, 1, 0, -1}));
}

TEST_F(FftTransform, ImpulseAndConstantGiveExactResultsAtEverySize) {
  for (int32_t n : allSizes()) {
    for (int32_t inverse : {0, 1}) {
      std::vector<double> impulse(2 * n, 0.0);
      impulse[0] = 1.0;
      fftComplex(impulse.data(), n, inverse);
      std::vector<double> ones(2 * n, 0.0);
      for (int32_t k = 0; k < n; ++k) ones[2 * k] = 1.0;
      // Vectors compare by value here, so a zero of either sign passes, unlike in the bitwise
      // tests.
      EXPECT_EQ(impulse, ones) << "impulse, size " << n << " inverse " << inverse;
      // The ones now serve as input. They add up to n in bin 0, which comes first in transform
      // order too, and n up to 32768 is exact in a double.
      fftComplex(ones.data(), n, inverse);
      std::vector<double> peak(2 * n, 0.0);
      peak[0] = n;
      EXPECT_EQ(ones, peak) << "constant, size " << n << " inverse " << inverse;
    }
  }
}

// Forward, then the reordering to natural order, is the DFT with e^(-2 pi i jk/N).
TEST_F(FftTransform, ForwardInNaturalOrderIsTheDft) {
  // The direct sum below takes n * n terms, about a million at 1024.
  for (int32_t n = 2; n <= 1024; n *= 2) {
    const std::vector<double> x = randomValues(2 * n, 100 + n);
    std::vector<double> ours = x;
    fftComplex(ours.data(), n, 0);
    // fftRun takes the base-two logarithm of the size, 10 for 1024. The bins must be in natural
    // order before index k can be compared with the sum for bin k.
    fftRun(static_cast<uint32_t>(std::log2(n)), ours.data(), kFftToNatural);
    double worst = 0.0;
    for (int32_t k = 0; k < n; ++k) {
      std::complex<long double> sum = 0;
      for (int32_t j = 0; j < n; ++j) {
        // Reducing j * k modulo n keeps the angle within one turn, where cosine and sine lose
        // least: for n = 8, j = 5, k = 7 the product 35 becomes 3.
        const long double angle = -2.0L * 3.14159265358979323846L * ((static_cast<int64_t>(j) * k) % n) / n;
        sum += std::complex<long double>(x[2 * j], x[2 * j + 1]) *
               std::complex<long double>(std::cos(angle), std::sin(angle));
      }
      worst = std::max(worst, static_cast<double>(std::abs(sum - std::complex<long double>(ours[2 * k], ours[2 * k + 1]))));
    }
    EXPECT_LT(worst, 1e-13 * n) << "size " << n;
  }
}

TEST_F(FftTransform, ForwardThenInverseGivesNTimesTheInput) {
  for (int32_t n : allSizes()) {
    const std::vector<double> x = randomValues(2 * n, 200 + n);
    std::vector<double> y = x;
    fftComplex(y.data(), n, 0);
    // The inverse takes the forward result as it stands, without reordering. Neither direction
    // divides by n, hence the division in the comparison below.
    fftComplex(y.data(), n, 1);
    double worst = 0.0;
    for (size_t i = 0; i < x.size(); ++i) worst = std::max(worst, std::abs(y[i] / n - x[i]));
    // The bound grows with the number of halving steps: 4e-14 for 2 points, 6e-13 for 32768.
    EXPECT_LT(worst, 1e-14 * std::log2(n) * 4) << "size " << n;
  }
}

}  // namespace
