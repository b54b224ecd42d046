// fftRun: its modes, the reorderings between transform and natural order,
// and the pattern forward, to natural, to transform, inverse.
#include "tests/fft/fft_test_util.h"

namespace {

using FftRun = FftTest;

TEST_F(FftRun, FourPointOrderHoldsBinsZeroTwoThreeOne) {
  // Positions hold X0, X2, X3, X1 (written as their bin numbers).
  std::vector<double> v = {0, 0, 2, 20, 3, 30, 1, 10};
  // The first argument is the base-2 logarithm of the size. Imaginary parts are ten times the real
  // ones, so a pair that is split or swapped would show.
  fftRun(2, v.data(), kFftToNatural);
  EXPECT_EQ(v, (std::vector<double>{0, 0, 1, 10, 2, 20, 3, 30}));
  fftRun(2, v.data(), kFftToTransform);
  EXPECT_EQ(v, (std::vector<double>{0, 0, 2, 20, 3, 30, 1, 10}));
}

TEST_F(FftRun, ReorderingsMoveEveryValueByThePermutation) {
  for (uint32_t L = 2; L <= 15; ++L) {
    const int32_t n = 1 << L;
    const int32_t* perm = fftPermTable(n);
    const std::vector<double> x = randomValues(2 * n, L);
    std::vector<double> natural = x;
    fftRun(L, natural.data(), kFftToNatural);
    std::vector<double> transform = x;
    fftRun(L, transform.data(), kFftToTransform);
    for (int32_t k = 0; k < n; ++k) {
      // perm[k] is the position of bin k in transform order. For n = 4 the table is 0, 3, 1, 2, so
      // bin 1 is read from position 3. Values are only moved, so their bits must survive.
      ASSERT_TRUE(sameBits(&natural[2 * k], &x[2 * perm[k]], 2)) << L << " " << k;
      ASSERT_TRUE(sameBits(&transform[2 * perm[k]], &x[2 * k], 2)) << L << " " << k;
    }
    // Each reordering must undo the other, whichever is applied first.
    fftRun(L, natural.data(), kFftToTransform);
    fftRun(L, transform.data(), kFftToNatural);
    EXPECT_EQ(firstDifference(natural, x), -1) << L;
    EXPECT_EQ(firstDifference(transform, x), -1) << L;
  }
}

TEST_F(FftRun, OtherModesAndSizesChangeNothing) {
  struct Case {
    uint32_t L, mode;
  };
  // Sizes below 4 points or above 32768 cannot be reordered, and a forward transform above 32768
  // is refused too. 64 doubles are enough for every case only because the oversized calls must
  // return before touching the buffer; L = 16 would span 131072.
  for (Case c : {Case{1, kFftToNatural}, Case{1, kFftToTransform}, Case{0, kFftToNatural}, Case{4, 2},
                 Case{4, 3}, Case{4, 6}, Case{4, 7}, Case{4, static_cast<uint32_t>(-1)},
                 Case{16, kFftToNatural}, Case{16, kFftToTransform}, Case{16, kFftForward}, Case{40, kFftForward}}) {
    std::vector<double> v = randomValues(64, c.L * 10 + c.mode);
    const std::vector<double> before = v;
    fftRun(c.L, v.data(), c.mode);
    EXPECT_EQ(firstDifference(v, before), -1) << "L " << c.L << " mode " << c.mode;
  }
}

TEST_F(FftRun, ModesZeroAndOneAreTheTransforms) {
  std::vector<double> a = randomValues(2 * 512, 3), b = a;
  fftRun(9, a.data(), kFftForward);
  // fftComplex takes the number of points, 512, where fftRun takes the exponent 9.
  fftComplex(b.data(), 512, 0);
  EXPECT_EQ(firstDifference(a, b), -1);
  fftRun(9, a.data(), kFftInverse);
  fftComplex(b.data(), 512, 1);
  EXPECT_EQ(firstDifference(a, b), -1);
}

// A pure tone lands on its own bin after the reordering; back through
// transform order and the inverse it returns N times.
TEST_F(FftRun, ToneFindsItsBinAndComesBackNTimes) {
  for (uint32_t L : {3u, 8u, 13u, 15u}) {
    // The bin lies just below n/2, for example 1 for n = 8 and 125 for n = 256, so it differs from
    // its mirror n - m and a transform with the wrong sign would fail.
    const int32_t n = 1 << L, m = n / 2 - 3;
    std::vector<double> x(2 * n);
    for (int32_t j = 0; j < n; ++j) {
      // Reducing j x m modulo n keeps the angle below one turn, so large products cost no
      // precision.
      const double angle = 2.0 * 3.141592653589793 * ((static_cast<int64_t>(j) * m) % n) / n;
      x[2 * j] = std::cos(angle);
      x[2 * j + 1] = std::sin(angle);
    }
    std::vector<double> v = x;
    fftRun(L, v.data(), kFftForward);
    fftRun(L, v.data(), kFftToNatural);
    for (int32_t k = 0; k < n; ++k) {
      // At bin m all n terms are 1 and add up to n; elsewhere they cancel.
      const double expected = k == m ? n : 0.0;
      ASSERT_NEAR(v[2 * k], expected, 1e-9 * n) << L << " " << k;
      ASSERT_NEAR(v[2 * k + 1], 0.0, 1e-9 * n) << L << " " << k;
    }
    fftRun(L, v.data(), kFftToTransform);
    fftRun(L, v.data(), kFftInverse);
    // Neither direction divides by n, so the round trip scales the input by n, and the tolerance
    // grows with it.
    for (int32_t i = 0; i < 2 * n; ++i) ASSERT_NEAR(v[i], n * x[i], 1e-9 * n) << L << " " << i;
  }
}

}  // namespace
