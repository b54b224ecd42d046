// The MDCT: the fast path against the defining sums, the window, memMdct's
// size and page rules, and reconstruction from overlapping frames.
#include <thread>

#include "runtime/fft/mdct.h"
#include "runtime/kelvo_memory.h"
#include "tests/fft/fft_test_util.h"

namespace {

double maxAbs(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::abs(x));
  return m;
}

// Walks the length of a, so b must be at least as long.
double maxDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double m = 0.0;
  for (size_t i = 0; i < a.size(); ++i) m = std::max(m, std::abs(a[i] - b[i]));
  return m;
}

// A null plan is recorded as a failure but still returned, and the callers use it at once. Tests
// that change a plan work on a copy of it.
const MdctPlan* planOf(int32_t n) {
  const MdctPlan* plan = mdctPlanFor(n);
  EXPECT_NE(plan, nullptr) << n;
  return plan;
}

TEST(Mdct, FastPathIsTheSumsWithTheFactorOnTheForwardSide) {
  // Starts at 64 because the sizes up to 32 take the path of the plain sums, which a later test
  // covers.
  for (int32_t n = 64; n <= kMdctMaxSize; n *= 2) {
    const MdctPlan* plan = planOf(n);
    // Without this table the forward call would fall back to the sums, and the comparison would no
    // longer exercise the fast path.
    ASSERT_NE(plan->rotation, nullptr);
    const std::vector<double> x = randomValues(n, n);
    // n values give n / 2 coefficients, while the scratch buffer needs room for n.
    std::vector<double> fast(n / 2), sums(n / 2), work(n);
    mdctForward(plan, x.data(), fast.data(), work.data());
    // The fast path carries the whole factor 4 / n on the forward side, 1/16 at n = 64, and the
    // backward side below has factor 1. The sums path splits it the other way round, and the
    // product of the two is 4 / n in both.
    mdctForwardSums(n, x.data(), sums.data(), 4.0 / n);
    // The error is measured against the largest coefficient, since a coefficient near zero can
    // lose most of its relative accuracy through cancellation.
    EXPECT_LT(maxDifference(fast, sums), 1e-12 * maxAbs(sums)) << "forward " << n;

    const std::vector<double> coefficients = randomValues(n / 2, n + 1);
    std::vector<double> y(n), ySums(n);
    mdctBackward(plan, coefficients.data(), y.data());
    mdctBackwardSums(n, coefficients.data(), ySums.data(), 1.0);
    EXPECT_LT(maxDifference(y, ySums), 1e-12 * maxAbs(ySums)) << "backward " << n;
  }
}

// The defining sums, each factor written and multiplied in the order of the
// definition, term by term in ascending order.
std::vector<double> plainForward(const std::vector<double>& x, double scale) {
  const int32_t n = static_cast<int32_t>(x.size());
  std::vector<double> out(n / 2);
  for (int32_t k = 0; k < n / 2; ++k) {
    double sum = 0.0;
    // Ascending order matters: floating-point addition is not associative, so another order could
    // change the last bits and break the bitwise comparison.
    for (int32_t j = 0; j < n; ++j)
      sum += x[j] * std::cos(3.141592653589793 / (2.0 * n) * (2.0 * j + 1.0 + n / 2) * (2.0 * k + 1.0));
    out[k] = scale * sum;
  }
  return out;
}

std::vector<double> plainBackward(const std::vector<double>& c, double scale) {
  // The input holds n / 2 coefficients, so the frame is twice as long.
  const int32_t n = static_cast<int32_t>(2 * c.size());
  std::vector<double> out(n);
  for (int32_t i = 0; i < n; ++i) {
    double sum = 0.0;
    // The factor with the coefficient index comes first here, the reverse of the forward sum. The
    // products round step by step, so swapping the two could change the result's last bits.
    for (int32_t k = 0; k < n / 2; ++k)
      sum += c[k] * std::cos(3.141592653589793 / (2.0 * n) * (2.0 * k + 1.0) * (2.0 * i + 1.0 + n / 2));
    out[i] = scale * sum;
  }
  return out;
}

// Sizes up to 32, and plans that lost a table, give the sums' exact bits.
TEST(Mdct, SumsPathGivesThePlainSumsBitForBit) {
  struct Case {
    int32_t n;
    bool dropRotation, dropReversal;
  } cases[] = {{2, false, false},  {4, false, false},  {16, false, false}, {32, false, false},
               {64, true, false},  {128, false, true}, {256, true, true}};
  for (const Case& c : cases) {
    // A copy, so that clearing a pointer below leaves the plan from planOf whole for the other
    // tests.
    MdctPlan plan = *planOf(c.n);
    // Losing either table is enough to leave the fast path: 64 drops the rotation, 128 the
    // reversal and 256 both.
    if (c.dropRotation) plan.rotation = nullptr;
    if (c.dropReversal) plan.reversal = nullptr;
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
      const std::vector<double> x = randomValues(c.n, seed), k = randomValues(c.n / 2, seed + 10);
      std::vector<double> forward(c.n / 2), backward(c.n), work(c.n);
      mdctForward(&plan, x.data(), forward.data(), work.data());
      mdctBackward(&plan, k.data(), backward.data());
      // On the sums path the forward side has factor 1 and the backward side 4 / n, which is 2 for
      // n = 2 and 1/64 for n = 256.
      EXPECT_EQ(firstDifference(forward, plainForward(x, 1.0)), -1) << c.n << " seed " << seed;
      EXPECT_EQ(firstDifference(backward, plainBackward(k, 4.0 / c.n)), -1) << c.n << " seed " << seed;
    }
  }
}

TEST(Mdct, NullPlansAndMissingWindowsDoNothing) {
  // Input and output hold different constants, so a call that wrote to b would show in the single
  // check after the four calls.
  std::vector<double> a(64, 1.0), b(64, 2.0), work(64);
  mdctForward(nullptr, a.data(), b.data(), work.data());
  mdctBackward(nullptr, a.data(), b.data());
  mdctWindow(nullptr, a.data(), b.data());
  MdctPlan noWindow = *planOf(64);
  noWindow.window = nullptr;
  mdctWindow(&noWindow, a.data(), b.data());
  EXPECT_EQ(b, std::vector<double>(64, 2.0));
  // 48 is not a power of two. Sizes that cannot have a plan give null rather than a rounded size.
  EXPECT_EQ(mdctCreate(48), nullptr);
  EXPECT_EQ(mdctCreate(0), nullptr);
}

TEST(Mdct, WindowIsTheSineOverAllNValues) {
  const int32_t n = 64;
  std::vector<double> v(n, 2.0);
  // Source and destination are the same buffer, so the window has to work in place.
  mdctWindow(planOf(n), v.data(), v.data());
  for (int32_t i = 0; i < n / 2; ++i) {
    // Doubling is exact in floating point, so equality here compares the window value itself to
    // the last bit.
    EXPECT_EQ(v[i], 2.0 * std::sin((i + 0.5) * 3.141592653589793 / n)) << i;
    // Computing the sine for the upper index could round differently, so exact equality requires
    // the two halves to hold the same values.
    EXPECT_EQ(v[n - 1 - i], v[i]) << i;  // the second half mirrors the first
  }
}

class MemMdct : public ::testing::Test {
 protected:
  CKelvoMemory memory;
  // pageCells takes any index on the page and makes the page when it is not there yet; cellOf
  // gives the offset within it. The cells are contiguous only up to the page's end, so fill and
  // read must stay on one page.
  double* region(int32_t index) { return memory.pageCells(index) + CKelvoMemory::cellOf(index); }
  std::vector<double> fill(int32_t index, int32_t count, uint64_t seed) {
    std::vector<double> v = randomValues(count, seed);
    std::copy(v.begin(), v.end(), region(index));
    return v;
  }
  std::vector<double> read(int32_t index, int32_t count) {
    return std::vector<double>(region(index), region(index) + count);
  }
  // Plain sums of the windowed region, times `factor`.
  static std::vector<double> windowedSums(const std::vector<double>& x, int32_t n, double factor) {
    // x may be longer than n; only its first n values are used.
    std::vector<double> windowed(n), sums(n / 2);
    for (int32_t i = 0; i < n; ++i) windowed[i] = x[i] * std::sin((i + 0.5) * 3.141592653589793 / n);
    mdctForwardSums(n, windowed.data(), sums.data(), factor);
    return sums;
  }
};

TEST_F(MemMdct, ForwardGivesThePlainSumsAt32AndOneSixteenthOfThemAt64) {
  for (int32_t n : {32, 64}) {
    const std::vector<double> x = fill(0, n, n);
    memory.memMdct(0, n, false);
    // 32 takes the sums path with factor 1, and 64 the fast path with 4 / 64 = 1/16.
    const std::vector<double> expected = windowedSums(x, n, n == 32 ? 1.0 : 1.0 / 16);
    EXPECT_LT(maxDifference(read(0, n / 2), expected), 1e-13) << n;
    // The forward direction writes n / 2 coefficients over the first half of the region and leaves
    // the second half as it was.
    EXPECT_EQ(read(n / 2, n / 2), std::vector<double>(x.begin() + n / 2, x.end())) << n;
  }
}

TEST_F(MemMdct, InverseAt64AppliesNoFactor) {
  // Only 32 cells are filled, but the inverse writes 64, so the result reaches beyond its input.
  const std::vector<double> coefficients = fill(0, 32, 3);
  memory.memMdct(0, 64, true);
  std::vector<double> expected(64);
  mdctBackwardSums(64, coefficients.data(), expected.data(), 1.0);
  // The window is applied after the inverse transform, whereas the forward direction applies it
  // before.
  for (int32_t i = 0; i < 64; ++i) expected[i] *= std::sin((i + 0.5) * 3.141592653589793 / 64);
  EXPECT_LT(maxDifference(read(0, 64), expected), 1e-13);
}

TEST_F(MemMdct, SizeRules) {
  // 100 transforms 64 values: the cells from 64 on stay as they were.
  const std::vector<double> x = fill(0, 128, 1);
  memory.memMdct(0, 100, false);
  EXPECT_LT(maxDifference(read(0, 32), windowedSums(x, 64, 1.0 / 16)), 1e-13);
  EXPECT_EQ(read(32, 96), std::vector<double>(x.begin() + 32, x.end()));
  // Sizes below 32 or above 4096 are refused in both directions, not moved to the nearest allowed
  // size.
  for (int32_t size : {31, 8192, 1, 0, -64, INT32_MAX}) {
    const std::vector<double> before = read(0, 128);
    memory.memMdct(0, size, false);
    memory.memMdct(0, size, true);
    EXPECT_EQ(read(0, 128), before) << size;
  }
}

TEST_F(MemMdct, LastRegionOfAPageAndNegativeIndices) {
  for (int32_t base : {0, -65536, -131072}) {
    memory.clearMemory();
    // For base 0 this is 65280, and for base -65536 it is -256, whose region ends at index -1.
    // Both end on the last cell of their page.
    const int32_t last = base + 65536 - 256;
    const std::vector<double> x = fill(last, 256, 5);
    memory.memMdct(last, 256, false);
    EXPECT_LT(maxDifference(read(last, 128), windowedSums(x, 256, 4.0 / 256)), 1e-12) << base;
    // One page means that a region ending exactly at the boundary did not make its neighbour.
    EXPECT_EQ(memory.pages.size(), 1u) << base;
  }
}

TEST_F(MemMdct, RegionPastThePageEndIsRefused) {
  // 255 cells remain from here to the page's end, one fewer than a frame of 256 needs.
  const int32_t start = 65536 - 255;
  const std::vector<double> tail = fill(start, 255, 6);
  memory.memMdct(start, 256, false);
  memory.memMdct(start, 256, true);
  memory.memMdct(65535, 4096, false);
  EXPECT_EQ(read(start, 255), tail);
  EXPECT_EQ(memory.pages.count(1), 0u);
}

// Frames every n/2 values, forward and inverse (each windowed), overlap-added.
std::vector<double> reconstruct(CKelvoMemory& memory, const std::vector<double>& signal, int32_t n) {
  std::vector<double> out(signal.size(), 0.0);
  // The pointer is fetched once and used for all frames, so it relies on the page's cells staying
  // where they are during memMdct.
  double* cells = memory.pageCells(0);
  // Frames overlap by half. Each is windowed twice, so a value in two frames gets the weights
  // sin^2 and cos^2, which add up to 1, while the aliasing of the two frames cancels.
  for (size_t start = 0; start + n <= signal.size(); start += n / 2) {
    std::copy(signal.begin() + start, signal.begin() + start + n, cells);
    memory.memMdct(0, n, false);
    memory.memMdct(0, n, true);
    for (int32_t i = 0; i < n; ++i) out[start + i] += cells[i];
  }
  return out;
}

TEST_F(MemMdct, OverlappingFramesReconstructTheSignal) {
  for (int32_t n : {32, 64, 128, 512, 4096}) {
    const std::vector<double> signal = randomValues(4 * n, n);
    const std::vector<double> out = reconstruct(memory, signal, n);
    double worst = 0.0;
    // The first and last n / 2 values lie in one frame only. Their aliasing has no partner to
    // cancel it, so they are left out.
    for (size_t i = n / 2; i < signal.size() - n / 2; ++i) worst = std::max(worst, std::abs(out[i] - signal[i]));
    EXPECT_LT(worst, 1e-12) << n;
  }
}

TEST(MemMdctThreads, TwoInstancesOfOneSizeAtOnceGetTheirOwnResults) {
  const int32_t n = 2048;
  const std::vector<double> a = randomValues(n, 1), b = randomValues(n, 2);
  // Each call owns its memory, so any state the two threads share lies within the transform code
  // itself.
  auto alone = [&](const std::vector<double>& x) {
    CKelvoMemory memory;
    std::copy(x.begin(), x.end(), memory.pageCells(0));
    // Every round works on the result of the one before, so one disturbed round carries through to
    // the final values.
    for (int r = 0; r < 50; ++r) {
      memory.memMdct(0, n, false);
      memory.memMdct(0, n, true);
    }
    return std::vector<double>(memory.pageCells(0), memory.pageCells(0) + n);
  };
  std::vector<double> ra, rb;
  std::thread ta([&] { ra = alone(a); }), tb([&] { rb = alone(b); });
  ta.join();
  tb.join();
  // The expected values come from the same work run again after both threads have ended, and must
  // match exactly.
  EXPECT_EQ(ra, alone(a));
  EXPECT_EQ(rb, alone(b));
}

}  // namespace
