// The lamps' calendar clock agrees with the C runtime's time() to the second,
// across second boundaries (where each platform may read it its own way). A
// platform that reads the system time only near the predicted boundary may
// show a new second a little late, never early and never by a second.
#include "platform/os/calendar_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

TEST(CalendarClock, ReadsTheSecondThatTimeReadsAroundIt) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(2300);
  int64_t last = 0;
  int64_t secondSeen = 0;  // the last second that time() read, and since when
  Clock::time_point secondSince = Clock::now();
  int changes = 0;
  while (Clock::now() < end) {
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    if (before != secondSeen) {
      secondSeen = before;
      secondSince = Clock::now();
    }
    const int64_t now = osCalendarSeconds();
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    ASSERT_LE(now, after);
    if (now < before) {
      ASSERT_EQ(now, before - 1);
      ASSERT_LT(Clock::now() - secondSince, std::chrono::milliseconds(100));
    }
    ASSERT_GE(now, last);
    if (last != 0 && now != last) ++changes;
    last = now;
  }
  EXPECT_GE(changes, 2);  // two boundaries crossed
}

}  // namespace
