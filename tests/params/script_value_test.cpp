/*
 * Checks the number rules of scripts and the paged memory that such numbers index. The number
 * tests cover the finite filter, conversion to integer, comparison within a tolerance and loop
 * counts. The memory finds a cell by page and position, with 65536 cells to a page. Pages are made
 * on first use and stay in place until clearMemory. The replaced operator new serves the whole
 * program, so one test can prove that lookups in an existing page allocate nothing.
 */
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include <gtest/gtest.h>

#include "runtime/kelvo_memory.h"
#include "runtime/script_value.h"

// Counts the allocations of this test program while `gCounting` is set.
namespace {
// Set only around the measured lookups, so allocations by the test framework are not counted.
bool gCounting = false;
int gAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (gCounting) ++gAllocations;
  // malloc may return null for size 0, which would look like a failure, so at least one byte is
  // requested.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Both forms use free because the memory came from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(ScriptValue, FiniteOrZero) {
  EXPECT_EQ(finiteOrZero(HUGE_VAL), 0.0);
  EXPECT_EQ(finiteOrZero(-HUGE_VAL), 0.0);
  EXPECT_EQ(finiteOrZero(std::nan("")), 0.0);
  // -0.0 equals 0.0, so only the sign bit shows that it passed through unchanged.
  EXPECT_TRUE(std::signbit(finiteOrZero(-0.0)));
  EXPECT_EQ(finiteOrZero(1e-310), 1e-310);
  EXPECT_EQ(finiteOrZero(-3.5), -3.5);
}

TEST(ScriptValue, ScriptToInt) {
  // The magnitude is nudged up slightly before the fraction is cut, so 2.9999 becomes 3 but 2.9998
  // becomes 2. What does not fit an int32_t, NaN included, becomes INT32_MIN.
  const std::pair<double, int32_t> cases[] = {
      {2.99995, 3},           {2.9999, 3},         {2.9998, 2},
      {-0.5, 0},              {-1.99995, -2},      {-0.00005, 0},
      {0.99991, 1},           {-2.99991, -3},      {2147483647.5, 2147483647},
      {2147483648.0, INT32_MIN}, {-2147483648.5, INT32_MIN},
      {3e9, INT32_MIN},       {-3e9, INT32_MIN},   {std::nan(""), INT32_MIN},
      {HUGE_VAL, INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(scriptToInt(c.first), c.second) << c.first;
}

TEST(ScriptValue, EqualityIsStrictWithinTheTolerance) {
  EXPECT_TRUE(scriptEquals(1.0, 1.000009));
  EXPECT_TRUE(scriptEquals(1.000009, 1.0));
  EXPECT_FALSE(scriptEquals(1.0, 1.00001));
  EXPECT_FALSE(scriptEquals(std::nan(""), std::nan("")));
  EXPECT_FALSE(scriptEquals(0.0, std::nan("")));
}

TEST(ScriptValue, LoopCount) {
  EXPECT_EQ(scriptLoopCount(0.9), 0);
  // The fraction is simply cut here: 2.9999 gives 2 turns, where scriptToInt gives 3.
  EXPECT_EQ(scriptLoopCount(2.9999), 2);
  EXPECT_EQ(scriptLoopCount(-5.0), 0);
  EXPECT_EQ(scriptLoopCount(std::nan("")), 0);
  EXPECT_EQ(scriptLoopCount(3e6), kScriptLoopLimit);
  EXPECT_EQ(scriptLoopCount(1e300), kScriptLoopLimit);
}

struct Cell {
  double base;
  int32_t page;
  int32_t cell;
};

TEST(ScriptMemory, PagesAndCellsOfEveryIndex) {
  // Pages are split downwards, so cells stay within 0..65535 for negative indices: -65537 = -2 *
  // 65536 + 65535. NaN and 3e9 become INT32_MIN, which is cell 0 of page -32768.
  const Cell cases[] = {
      {0, 0, 0},           {65535.9999, 1, 0},  {65535.99, 0, 65535},
      {-1, -1, 65535},     {-65536, -1, 0},     {-65537, -2, 65535},
      {std::nan(""), -32768, 0}, {3e9, -32768, 0}, {2147483647, 32767, 65535},
  };
  for (const Cell& c : cases) {
    CKelvoMemory memory;
    double& cell = memory.memoryAt(c.base, 0.0);
    ASSERT_EQ(memory.pages.size(), 1u) << c.base;
    const auto& page = *memory.pages.begin();
    EXPECT_EQ(page.first, c.page) << c.base;
    EXPECT_EQ(&cell - page.second.cells.get(), c.cell) << c.base;
    EXPECT_EQ(cell, 0.0);
  }
}

TEST(ScriptMemory, BaseAndOffsetAreSummedFirst) {
  CKelvoMemory memory;
  memory.memoryAt(65535.5, 0.4999) = 3.0;  // 65535.9999 + bias is cell 0 of page 1
  EXPECT_EQ(memory.memoryAt(65536, 0), 3.0);
}

TEST(ScriptMemory, CellsStayPutAndResetReadsZero) {
  CKelvoMemory memory;
  double* first = &memory.memoryAt(10, 0);
  *first = 1.5;
  // Makes pages 1 to 39 beside page 0, enough to show that growth does not move existing cells.
  for (int i = 1; i < 40; ++i) memory.memoryAt(i * 65536.0, 0) = i;  // other pages
  EXPECT_EQ(&memory.memoryAt(10, 0), first);
  EXPECT_EQ(*first, 1.5);
  gCounting = true;
  for (int i = 0; i < 65536; ++i) memory.memoryAt(i, 0);  // lookups in a made page
  // -0.4 lands in page 0, so it adds no page and the count stays at 40.
  memory.memoryAt(-0.4, 0.0);
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
  EXPECT_EQ(memory.pages.size(), 40u);
  memory.clearMemory();
  EXPECT_TRUE(memory.pages.empty());
  EXPECT_EQ(memory.memoryAt(10, 0), 0.0);
}

}  // namespace
