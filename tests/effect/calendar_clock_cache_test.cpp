// The calendar clock's reuse of a reading, driven with a tick count and a
// system time of the test's own: after a quiet spell of any length and after
// the system time is set, it gives the true second within a second, and it
// reads the system time only near the turn of a second.
#include "platform/os/calendar_clock_cache.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr uint64_t kFileTicksPerMs = 10000;
constexpr uint64_t kUnixEpoch = 116444736000000000ull;  // 1970 in file time
constexpr uint64_t kDayMs = 86400000;

// A tick count in milliseconds and a system time that run together, unless
// the system time is set.
struct FakeClock {
  static uint64_t fileTime;
  static int systemReads;
  static uint64_t readSystemTime() {
    ++systemReads;
    return fileTime;
  }

  uint64_t tickMs = (uint64_t{1} << 32) - 1500;  // the 32-bit tick count turns soon

  FakeClock() {
    fileTime = kUnixEpoch + 1798761600000ull * kFileTicksPerMs + 437 * kFileTicksPerMs;  // 2027
    systemReads = 0;
  }
  void run(uint64_t ms) {
    tickMs += ms;
    fileTime += ms * kFileTicksPerMs;
  }
  static int64_t secondAt(uint64_t file) {
    return static_cast<int64_t>((file - kUnixEpoch) / (1000 * kFileTicksPerMs));
  }
  int64_t read(CalendarClockCache& cache) const {
    return calendarSecondsAt(cache, tickMs, readSystemTime);
  }
};
uint64_t FakeClock::fileTime = 0;
int FakeClock::systemReads = 0;

// Each reading from `checkFromMs` on: never early, never more than a second late.
void readEvery10MsFor3Seconds(FakeClock& clock, CalendarClockCache& cache, uint64_t checkFromMs,
                              const char* event) {
  for (uint64_t ms = 0; ms < 3000; ms += 10, clock.run(10)) {
    const int64_t got = clock.read(cache);
    if (ms < checkFromMs) continue;
    const int64_t truth = FakeClock::secondAt(FakeClock::fileTime);
    ASSERT_LE(got, truth) << event << ", " << ms << " ms after";
    ASSERT_GE(got, FakeClock::secondAt(FakeClock::fileTime - 1000 * kFileTicksPerMs))
        << event << ", " << ms << " ms after";
  }
}

TEST(CalendarClockCache, GivesTheTrueSecondAfterQuietSpellsAndClockChanges) {
  struct Event {
    const char* name;
    uint64_t quietMs;       // nothing reads the clock meanwhile
    int64_t systemTimeSetMs;  // the system time set by this, the tick count going on
  };
  const Event events[] = {
      {"1 s quiet", 1000, 0},
      {"1 h quiet", 3600000, 0},
      {"24.8 d quiet", 24 * kDayMs + 69120000, 0},
      {"24.9 d quiet", 24 * kDayMs + 77760000, 0},  // past 2^31 ms
      {"25 d quiet", 25 * kDayMs, 0},
      {"30 d quiet", 30 * kDayMs, 0},
      {"49.7 d quiet", 49 * kDayMs + 60480000, 0},
      {"2^32 ms quiet", uint64_t{1} << 32, 0},  // one whole turn of the 32-bit tick count
      {"50 d quiet", 50 * kDayMs, 0},
      {"60 d quiet", 60 * kDayMs, 0},
      {"set back 1 h", 0, -3600000},
      {"set forth 2 h", 0, 7200000},
  };
  // One process's clock through all of them, as the lamps of a long session see it.
  FakeClock clock;
  CalendarClockCache cache;
  readEvery10MsFor3Seconds(clock, cache, 0, "start");
  for (const Event& event : events) {
    clock.run(event.quietMs);
    FakeClock::fileTime += static_cast<uint64_t>(event.systemTimeSetMs * int64_t{10000});
    // A changed system time may show from the next second's beginning.
    readEvery10MsFor3Seconds(clock, cache, event.systemTimeSetMs != 0 ? 1000 : 0, event.name);
  }
}

TEST(CalendarClockCache, ReadsTheSystemTimeOnlyNearTheTurnOfASecond) {
  FakeClock clock;
  CalendarClockCache cache;
  clock.read(cache);
  const int firstReads = FakeClock::systemReads;
  const int seconds = 5;
  for (int ms = 0; ms < seconds * 1000; ++ms) {
    clock.run(1);
    const int before = FakeClock::systemReads;
    EXPECT_EQ(clock.read(cache), FakeClock::secondAt(FakeClock::fileTime));
    if (FakeClock::systemReads == before) continue;
    const uint64_t intoSecond = (FakeClock::fileTime - kUnixEpoch) / kFileTicksPerMs % 1000;
    EXPECT_TRUE(intoSecond >= 940 || intoSecond == 0) << intoSecond << " ms into the second";
  }
  // About 1 call in 20: the margin before each turn, and the turn.
  EXPECT_LE(FakeClock::systemReads - firstReads, seconds * 52);
  EXPECT_GE(FakeClock::systemReads - firstReads, seconds);
}

// Two threads storing their readings at once can leave one's tick beside the
// other's second.
TEST(CalendarClockCache, APairOfWordsFromTwoReadingsIsNotUsed) {
  FakeClock clock;
  CalendarClockCache early, late;
  clock.read(early);
  clock.run(3000);
  clock.read(late);
  CalendarClockCache mixed;
  mixed.untilTick.store(late.untilTick.load());
  mixed.stampedSecond.store(early.stampedSecond.load());
  const int before = FakeClock::systemReads;
  EXPECT_EQ(clock.read(mixed), FakeClock::secondAt(FakeClock::fileTime));
  EXPECT_EQ(FakeClock::systemReads, before + 1);
}

}  // namespace
