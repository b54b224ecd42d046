// The lamps' calendar clock agrees with the C runtime's time() to the second,
// across second boundaries (where each platform may read it its own way).
#include "platform/os/calendar_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

TEST(CalendarClock, ReadsTheSecondThatTimeReadsAroundIt) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2300);
  int64_t last = 0;
  int changes = 0;
  while (std::chrono::steady_clock::now() < end) {
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t now = osCalendarSeconds();
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    ASSERT_GE(now, before);
    ASSERT_LE(now, after);
    ASSERT_GE(now, last);
    if (last != 0 && now != last) ++changes;
    last = now;
  }
  EXPECT_GE(changes, 2);  // two boundaries crossed
}

}  // namespace
