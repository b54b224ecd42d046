// The product loops on plain buffers.
#include "tests/fft/fft_test_util.h"

namespace {

// (1 + 2i)(3 - i) = 5 + 5i, (-2 + 0.5i)(4 + 2i) = -9 - 2i, (0.25 - i)(2 + 8i) = 8.5 + 0i.
const std::vector<double> kA = {1, 2, -2, 0.5, 0.25, -1};
// The third pair gives a wrong result somewhere to show up if a loop runs past its count.
const std::vector<double> kB = {3, -1, 4, 2, 2, 8};

TEST(ComplexMul, MultipliesPairsOfValuesAndNothingForOddOrSmallCounts) {
  std::vector<double> a = kA;
  // The count is in complex values, so 2 covers four doubles and the third pair must stay 0.25,
  // -1.
  complexMulInPlace(a.data(), kB.data(), 2);
  EXPECT_EQ(a, (std::vector<double>{5, 5, -9, -2, 0.25, -1}));
  // An odd count does nothing at all; 3 does not fall back to the first two products.
  for (int32_t n : {3, 1, 0, -2}) {
    std::vector<double> b = kA;
    complexMulInPlace(b.data(), kB.data(), n);
    EXPECT_EQ(b, kA) << n;
  }
}

TEST(ComplexMul, ProductIntoAnotherBufferOrOntoAnInput) {
  // The filler 7.0 would show in the result if the product were added instead of stored.
  std::vector<double> c(4, 7.0);
  complexMul(c.data(), kA.data(), kB.data(), 2);
  EXPECT_EQ(c, (std::vector<double>{5, 5, -9, -2}));
  std::vector<double> b = kB;
  // Both parts must be computed before either is stored. Storing the real part 5 over b's 3 first
  // would make the first imaginary part 1 x -1 + 2 x 5 = 9 instead of 5.
  complexMul(b.data(), kA.data(), b.data(), 2);
  EXPECT_EQ(std::vector<double>(b.begin(), b.begin() + 4), (std::vector<double>{5, 5, -9, -2}));
  std::vector<double> same = kA;
  complexMul(same.data(), same.data(), same.data(), 2);  // squares: (1+2i)^2, (-2+0.5i)^2
  EXPECT_EQ(std::vector<double>(same.begin(), same.begin() + 4), (std::vector<double>{-3, 4, 3.75, -2}));
}

TEST(ComplexMul, MulAddAccumulatesTheProduct) {
  std::vector<double> c(4, 0.0);
  complexMulAdd(c.data(), kA.data(), kB.data(), 2);
  EXPECT_EQ(c, (std::vector<double>{5, 5, -9, -2}));
  complexMulAdd(c.data(), kA.data(), kB.data(), 2);
  EXPECT_EQ(c, (std::vector<double>{10, 10, -18, -4}));
  // The odd count adds nothing, so the sums stay as they were.
  complexMulAdd(c.data(), kA.data(), kB.data(), 3);
  EXPECT_EQ(c, (std::vector<double>{10, 10, -18, -4}));
}

TEST(ComplexMul, RoundsAsTheProductFormula) {
  const std::vector<double> a = randomValues(64, 11), b = randomValues(64, 12);
  std::vector<double> c = randomValues(64, 13);
  const std::vector<double> c0 = c;
  complexMulAdd(c.data(), a.data(), b.data(), 32);
  // Compared exactly: each product is completed first and then added to the old value. Adding its
  // two terms to c one by one could round differently.
  for (int k = 0; k < 32; ++k) {
    const double re = a[2 * k] * b[2 * k] - a[2 * k + 1] * b[2 * k + 1];
    const double im = a[2 * k] * b[2 * k + 1] + a[2 * k + 1] * b[2 * k];
    ASSERT_EQ(c[2 * k], c0[2 * k] + re) << k;
    ASSERT_EQ(c[2 * k + 1], c0[2 * k + 1] + im) << k;
  }
}

}  // namespace
