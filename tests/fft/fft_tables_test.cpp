// The twiddle and permutation tables, the transform-order rule and the
// constant cycle-start lists.
#include <set>

#include "tests/fft/fft_test_util.h"

namespace {

using FftTables = FftTest;

TEST_F(FftTables, MarksItselfReadyAndASecondBuildChangesNothing) {
  EXPECT_NE(fftTablesReady.load(), 0);
  // The largest table has 4095 pairs of cosine and sine, so this copies all of it.
  const std::vector<double> before(fftTwiddleTable(32768), fftTwiddleTable(32768) + 2 * 4095);
  fftEnsureTables();
  EXPECT_TRUE(sameBits(before.data(), fftTwiddleTable(32768), before.size()));
}

TEST_F(FftTables, TwiddleCountsPerSize) {
  // Up to 512 points a table has n/4 - 1 pairs, from 1024 on n/8 - 1, because the upper half is
  // mirrored from the lower. That is why 127 appears twice.
  const int32_t counts[] = {3, 7, 15, 31, 63, 127, 127, 255, 511, 1023, 2047, 4095};
  int32_t total = 0;
  for (int32_t L = 4; L <= 15; ++L) {
    EXPECT_EQ(fftTwiddleCount(1 << L), counts[L - 4]) << "size " << (1 << L);
    total += fftTwiddleCount(1 << L);
  }
  EXPECT_EQ(total, 8304);
  // 8 points need no table of their own, 24 is not a power of two, and 65536 is above the largest
  // size.
  for (int32_t n : {0, 8, 24, 65536}) {
    EXPECT_EQ(fftTwiddleTable(n), nullptr) << n;
    EXPECT_EQ(fftTwiddleCount(n), 0) << n;
  }
}

TEST_F(FftTables, SixteenPointTableHoldsItsFixedPairs) {
  // Pairs of cosine and sine for pi/8, pi/4 and 3pi/8. Entries that are equal in theory differ
  // here in the last bit, so they are compared bit for bit; the check by angle starts at size 32.
  const double expected[] = {0.9238795325112867, 0.3826834323650898, 0.7071067811865476,
                             0.7071067811865475, 0.38268343236508984, 0.9238795325112867};
  EXPECT_TRUE(sameBits(fftTwiddleTable(16), expected, 6));
}

// cos and sin by their power series in long double: a reference that shares
// nothing with the math library. For angles up to pi/2 the terms fall below
// 1e-25 long before the sums lose a bit that a double could show.
struct SeriesCosSin {
  long double cos = 0.0L, sin = 0.0L;
};

SeriesCosSin seriesCosSin(long double x) {
  SeriesCosSin r;
  long double term = 1.0L;  // x^n / n!
  // The term itself stays positive for positive x and the sign is applied separately, so the loop
  // condition needs no absolute value.
  for (int n = 0; term > 1e-25L; ++n) {
    // Signs run plus, plus, minus, minus: n = 0 and 2 go to the cosine as 1 - x^2/2, n = 1 and 3
    // to the sine as x - x^3/6.
    const long double signedTerm = n % 4 < 2 ? term : -term;
    (n % 2 == 0 ? r.cos : r.sin) += signedTerm;
    term *= x / (n + 1);
  }
  return r;
}

// Within one unit in the last place of the reference rounded to a double:
// the builds' cos and sin need not round alike.
::testing::AssertionResult withinOneUlp(double got, long double reference) {
  // Rounds first and then accepts this double and its direct neighbour on either side.
  const double r = static_cast<double>(reference);
  if (got >= std::nextafter(r, -INFINITY) && got <= std::nextafter(r, INFINITY))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " is not within one ulp of "
                                       << static_cast<double>(reference);
}

TEST_F(FftTables, EveryEntryIsTheCosineAndSineOfItsAngle) {
  for (int32_t n = 32; n <= 32768; n *= 2) {
    const double step = 2.0 * 3.141592653589793 / n;  // s as a double
    const double* t = fftTwiddleTable(n);
    for (int32_t k = 1; k <= fftTwiddleCount(n); ++k) {
      // The product is formed in double and only then widened, so the reference is taken at the
      // rounded angle, not at the exact one.
      const SeriesCosSin expected = seriesCosSin(k * step);
      ASSERT_TRUE(withinOneUlp(t[2 * k - 2], expected.cos)) << "cos, size " << n << " k " << k;
      ASSERT_TRUE(withinOneUlp(t[2 * k - 1], expected.sin)) << "sin, size " << n << " k " << k;
    }
  }
}

TEST(FftPermIndex, SmallSizes) {
  // Size 8 ends in 7, 3 where bit reversal would give 3, 7: the last quarter takes the conjugate
  // factor and so starts from index -1, which is 7 modulo 8.
  const std::vector<std::vector<uint32_t>> expected = {{0, 1}, {0, 2, 1, 3}, {0, 4, 2, 6, 1, 5, 7, 3}};
  for (const auto& order : expected) {
    const uint32_t n = static_cast<uint32_t>(order.size());
    for (uint32_t a = 0; a < n; ++a) EXPECT_EQ(fftPermIndex(a, n), order[a]) << n << " " << a;
  }
}

// The tables run the other way from the index rule, from bin to position. In size 8, bin 1 is at
// position 6, since fftPermIndex(6, 8) is 7 and 8 - 7 = 1.
TEST_F(FftTables, SmallPermutationTables) {
  const std::vector<std::vector<int32_t>> expected = {
      {0, 3, 1, 2},
      {0, 6, 3, 5, 1, 7, 2, 4},
      {0, 12, 6, 11, 3, 15, 5, 9, 1, 13, 7, 10, 2, 14, 4, 8}};
  for (const auto& table : expected) {
    const int32_t n = static_cast<int32_t>(table.size());
    EXPECT_EQ(std::vector<int32_t>(fftPermTable(n), fftPermTable(n) + n), table) << n;
  }
}

TEST_F(FftTables, EveryPermutationIsTheInverseOfTheIndexRule) {
  for (int32_t n = 2; n <= 32768; n *= 2) {
    EXPECT_EQ(fftPermEntry(0, n), 0);
    std::set<int32_t> seen;
    for (int32_t k = 0; k < n; ++k) {
      const int32_t position = fftPermEntry(k, n);
      ASSERT_EQ(fftPermTable(n)[k], position);
      ASSERT_TRUE(position >= 0 && position < n) << n << " " << k;
      seen.insert(position);
      // The outer modulo brings n - 0 back to 0 for the first position.
      ASSERT_EQ((n - fftPermIndex(position, n)) % n, static_cast<uint32_t>(k)) << n << " " << k;
    }
    // n distinct positions, all within range, make this a true permutation.
    EXPECT_EQ(seen.size(), static_cast<size_t>(n));
  }
}

// Rebuilds the lists by walking the permutation. For n = 4 the table 0, 3, 1, 2 has the single
// cycle 1, 3, 2, so the list holds just 1.
TEST_F(FftTables, CycleStartsAreTheSmallestIndexOfEachCycle) {
  for (uint32_t L = 2; L <= 15; ++L) {
    const int32_t n = 1 << L;
    const int32_t* perm = fftPermTable(n);
    std::vector<bool> visited(n, false);
    std::vector<uint32_t> starts;
    // Going upwards, the first unvisited index of a cycle is also its smallest.
    for (int32_t k = 0; k < n; ++k) {
      if (visited[k]) continue;
      int32_t length = 0;
      for (int32_t j = k; !visited[j]; j = perm[j]) visited[j] = true, ++length;
      // An index that maps to itself needs no move and is left out.
      if (length >= 2) starts.push_back(static_cast<uint32_t>(k));
    }
    std::vector<uint32_t> listed;
    // Index 0 stays in place and can never start a listed cycle, so 0 is free to end the list.
    for (const uint32_t* s = fftCycleStarts(L); *s != 0; ++s) listed.push_back(*s);
    EXPECT_EQ(listed, starts) << "L = " << L;
  }
  EXPECT_EQ(fftCycleStarts(1), nullptr);
  EXPECT_EQ(fftCycleStarts(16), nullptr);
}

}  // namespace
