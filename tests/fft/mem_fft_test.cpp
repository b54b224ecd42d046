// memFft and memComplexMul on the paged script memory: sizes, pages,
// negative indices, and regions that would run past their page.
#include "runtime/kelvo_memory.h"
#include "tests/fft/fft_test_util.h"

namespace {

class MemFft : public FftTest {
 protected:
  CKelvoMemory memory;

  // Fills `floats` cells from `index` with a seeded signal; returns a copy.
  std::vector<double> fill(int32_t index, int32_t floats, uint64_t seed) {
    // The copy below is contiguous, so the signal must end within the page that holds its first
    // cell.
    std::vector<double> v = randomValues(floats, seed);
    std::copy(v.begin(), v.end(), region(index));
    return v;
  }
  double* region(int32_t index) { return memory.pageCells(index) + CKelvoMemory::cellOf(index); }
  std::vector<double> read(int32_t index, int32_t floats) {
    return std::vector<double>(region(index), region(index) + floats);
  }
};

TEST_F(MemFft, SizeIsRoundedDownToAPowerOfTwoFrom16To32768Points) {
  struct Case {
    int32_t size, points;
  };
  // The size drops to the highest power of two it contains: 31 gives 16 and 65535 gives 32768. At
  // 32768 points the 65536 values fill the page, which is possible only from its first cell.
  for (Case c : {Case{16, 16}, Case{31, 16}, Case{100, 64}, Case{8192, 8192}, Case{65535, 32768}}) {
    std::vector<double> expected = fill(0, 65536, c.size);
    fftComplex(expected.data(), c.points, 0);
    memory.memFft(0, c.size, 0);
    // Comparing the whole page also shows that the cells after the transformed region kept their
    // values.
    EXPECT_EQ(firstDifference(read(0, 65536), expected), -1) << "size " << c.size;
  }
}

TEST_F(MemFft, SizesOutsideTheRangeDoNothingNotEvenMakeThePage) {
  // 65536 is refused, not lowered to 32768: rounding applies only within the allowed range.
  for (int32_t size : {8, 15, 1, 0, -16, 65536, INT32_MAX}) {
    memory.memFft(0, size, 0);
    EXPECT_TRUE(memory.pages.empty()) << size;
  }
}

TEST_F(MemFft, UnknownModeMakesThePageAndChangesNothing) {
  // Size and region are valid here, so the call gets as far as making the page before the mode
  // matters.
  memory.memFft(5, 64, 3);
  ASSERT_EQ(memory.pages.count(0), 1u);
  const std::vector<double> v = fill(5, 128, 1);
  memory.memFft(5, 64, 2);
  memory.memFft(5, 64, -1);
  EXPECT_EQ(read(5, 128), v);
}

// Index -65536 is the first cell of page -1, and 32 points take the 64 cells from there.
TEST_F(MemFft, NegativeIndexWorksOnThePageBelowZero) {
  std::vector<double> expected = fill(-65536, 64, 9);
  fftComplex(expected.data(), 32, 0);
  memory.memFft(-65536, 32, 0);
  EXPECT_EQ(memory.pages.count(-1), 1u);
  EXPECT_EQ(memory.pages.count(0), 0u);
  EXPECT_EQ(firstDifference(read(-65536, 64), expected), -1);
}

TEST_F(MemFft, OnesInNaturalOrderPeakAtTheFirstValueAndComeBackSixteenTimes) {
  const int32_t index = 1000;
  // Only the real parts are set; the expected peak relies on a new page being zero elsewhere.
  for (int32_t k = 0; k < 16; ++k) region(index)[2 * k] = 1.0;
  memory.memFft(index, 16, 0);
  // Mode 4 brings the bins into natural order, and mode 5 below returns them to transform order,
  // which the inverse expects. The peak of 16 then spreads to every point, since nothing divides
  // by the size.
  memory.memFft(index, 16, 4);
  std::vector<double> peak(32, 0.0);
  peak[0] = 16.0;
  EXPECT_EQ(read(index, 32), peak);
  memory.memFft(index, 16, 5);
  memory.memFft(index, 16, 1);
  std::vector<double> sixteen(32, 0.0);
  for (int32_t k = 0; k < 16; ++k) sixteen[2 * k] = 16.0;
  EXPECT_EQ(read(index, 32), sixteen);
}

// The last region that fits ends at the page's last cell; one cell further is refused.
TEST_F(MemFft, RegionPastThePageEndIsRefused) {
  for (int32_t page : {0, -1}) {
    memory.clearMemory();
    const int32_t base = page * 65536;
    // 16 points take 32 cells, so this is 65504 on page 0 and -32 on page -1.
    const int32_t fits = base + 65536 - 32;
    std::vector<double> expected = fill(fits, 32, 4);
    fftComplex(expected.data(), 16, 0);
    memory.memFft(fits, 16, 0);
    EXPECT_EQ(firstDifference(read(fits, 32), expected), -1);

    const std::vector<double> page0 = read(base, 65536);
    memory.memFft(fits + 1, 16, 0);
    // From cell 2 the largest size would end two cells past the page. The next call shows that the
    // reordering modes obey the same limit.
    memory.memFft(base + 2, 32768, 0);
    memory.memFft(base + 65535, 16, 4);
    EXPECT_EQ(firstDifference(read(base, 65536), page0), -1);
    // For page -1 the neighbour is page 0, so the boundary at index zero is covered as well.
    EXPECT_EQ(memory.pages.count(page + 1), 0u);
  }
}

TEST_F(MemFft, ComplexMulHandlesAnEvenNumberOfValues) {
  const int32_t dest = 10, src = 70000;  // src lies on page 1
  const std::vector<double> d = fill(dest, 6, 1), s = fill(src, 6, 2);
  // The count is in complex values and an odd one is rounded down: 3 multiplies 2, so the last two
  // of the six cells keep their values.
  memory.memComplexMul(dest, src, 3);
  std::vector<double> expected = d;
  complexMulInPlace(expected.data(), s.data(), 2);
  EXPECT_EQ(read(dest, 6), expected);
  EXPECT_EQ(read(src, 6), s);
}

TEST_F(MemFft, ComplexMulBelowTwoValuesMultipliesNoneButMakesBothPages) {
  for (int32_t count : {1, 0, -3}) {
    memory.clearMemory();
    // The indices lie on pages -1 and 2, so each page found afterwards can be traced to one
    // argument.
    memory.memComplexMul(-65536, 131072, count);
    EXPECT_EQ(memory.pages.count(-1), 1u) << count;
    EXPECT_EQ(memory.pages.count(2), 1u) << count;
  }
  const std::vector<double> v = fill(0, 8, 3);
  memory.memComplexMul(0, 0, 1);
  EXPECT_EQ(read(0, 8), v);
}

TEST_F(MemFft, ComplexMulOfARegionWithItselfSquares) {
  // (1 + 2i)^2 = -3 + 4i and (-2 + 0.5i)^2 = 3.75 - 2i. With source and destination the same, both
  // parts must be read before either is written.
  region(0)[0] = 1, region(0)[1] = 2, region(0)[2] = -2, region(0)[3] = 0.5;
  memory.memComplexMul(0, 0, 2);
  EXPECT_EQ(read(0, 4), (std::vector<double>{-3, 4, 3.75, -2}));
}

TEST_F(MemFft, ComplexMulPastThePageEndIsRefused) {
  const std::vector<double> tail = fill(65536 - 8, 8, 5);
  const std::vector<double> head = fill(0, 8, 6);
  memory.memComplexMul(65536 - 8, 0, 6);  // dest would need 12 cells
  memory.memComplexMul(0, 65536 - 8, 6);  // src would need 12 cells
  // Twice this count does not fit in 32 bits, so the range check must not be fooled by a wrapped
  // product.
  memory.memComplexMul(0, 65536 - 8, INT32_MAX);
  EXPECT_EQ(read(65536 - 8, 8), tail);
  EXPECT_EQ(read(0, 8), head);
  EXPECT_EQ(memory.pages.count(1), 0u);
  // 4 values take 8 cells and end on the page's last cell.
  memory.memComplexMul(65536 - 8, 0, 4);  // exactly fits
  EXPECT_NE(read(65536 - 8, 8), tail);
}

}  // namespace
