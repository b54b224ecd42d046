/*
 * Checks range fills of the script memory by writing with memSet and reading single cells back
 * with memoryAt, just outside the range as well as inside it. The fixture gives each test a new
 * instance with cleared memory, so an untouched cell reads as 0.
 */
#include <cmath>

#include "stage_fixture.h"

using MemSet = StageFixture;

TEST_F(MemSet, FillsTheCellsAndAnswersDest) {
  EXPECT_EQ(fx->memSet(10.0, 7.5, 3.0), 10.0);
  EXPECT_EQ(fx->memoryAt(9, 0), 0.0);
  EXPECT_EQ(fx->memoryAt(10, 0), 7.5);
  EXPECT_EQ(fx->memoryAt(12, 0), 7.5);
  EXPECT_EQ(fx->memoryAt(13, 0), 0.0);
}

TEST_F(MemSet, ConvertsDestAndLengthByTheIntegerRule) {
  // Plain truncation would give 19 and 1; values this close below an integer count as that
  // integer.
  fx->memSet(19.99995, 1.0, 1.99995);  // 20 and 2
  EXPECT_EQ(fx->memoryAt(19, 0), 0.0);
  EXPECT_EQ(fx->memoryAt(20, 0), 1.0);
  EXPECT_EQ(fx->memoryAt(21, 0), 1.0);
  EXPECT_EQ(fx->memoryAt(22, 0), 0.0);
}

TEST_F(MemSet, WritesNothingForALengthThatIsNotPositive) {
  // 0.00005 is above 0 but still converts to a length of 0.
  for (double length : {0.0, -1.0, -2.0, 0.00005, double(NAN)}) {
    fx->memSet(5.0, 3.0, length);
    EXPECT_EQ(fx->memoryAt(5, 0), 0.0) << length;
  }
  // The reads above may have created pages, so memory is emptied before the page check.
  fx->clearMemory();
  fx->memSet(70000.0, 1.0, -2.0);
  EXPECT_TRUE(fx->pages.empty());
}

TEST_F(MemSet, RunsAcrossPageEndsIncludingNegativeIndices) {
  fx->memSet(-2.0, 4.0, 4.0);  // -2, -1 in page -1; 0, 1 in page 0
  EXPECT_EQ(fx->memoryAt(-3, 0), 0.0);
  for (int i = -2; i < 2; ++i) EXPECT_EQ(fx->memoryAt(i, 0), 4.0) << i;
  EXPECT_EQ(fx->memoryAt(2, 0), 0.0);

  // The 70000 cells split into 6 + 65536 + 4458.
  fx->memSet(65530.0, 2.0, 70000.0);  // the rest of page 0, all of page 1, part of page 2
  EXPECT_EQ(fx->memoryAt(65529, 0), 0.0);
  EXPECT_EQ(fx->memoryAt(65530, 0), 2.0);
  EXPECT_EQ(fx->memoryAt(131071, 0), 2.0);
  EXPECT_EQ(fx->memoryAt(65530 + 69999, 0), 2.0);
  EXPECT_EQ(fx->memoryAt(65530 + 70000, 0), 0.0);
}

TEST_F(MemSet, StopsAtTheLastIndexInsteadOfWrapping) {
  // Two of the ten cells fit; a wrapped index would continue at -2147483648.
  fx->memSet(2147483646.0, 9.0, 10.0);
  EXPECT_EQ(fx->memoryAt(2147483646.0, 0), 9.0);
  EXPECT_EQ(fx->memoryAt(2147483647.0, 0), 9.0);
  EXPECT_EQ(fx->memoryAt(-2147483648.0, 0), 0.0);
}
