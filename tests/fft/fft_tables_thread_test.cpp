// The one-time table build when several runtime objects are made at once on
// several threads, and the gate behind it with its races staged. Runs in a
// process of its own so that the first build of the tables is the test's.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "runtime/fft/fft.h"
#include "runtime/fft/one_time_gate.h"

namespace {

TEST(FftTablesThreads, ConcurrentFirstCallsReturnOnlyOnceTheTablesAreComplete) {
  ASSERT_EQ(fftTablesReady.load(), 0);
  std::atomic<bool> go{false};
  std::atomic<int> sawIncomplete{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      while (!go.load()) {
      }
      fftEnsureTables();
      // The last entries written: the largest permutation and twiddle tables.
      const int32_t* perm = fftPermTable(32768);
      if (fftTablesReady.load() == 0 || perm[32767] == 0 || fftTwiddleTable(32768)[2 * 4095 - 1] == 0.0)
        sawIncomplete.fetch_add(1);
    });
  go.store(true);
  for (auto& t : threads) t.join();
  EXPECT_EQ(sawIncomplete.load(), 0);
}

// The gate's atomic with a hook after every load, where a test holds the
// loading thread until the race it stages is set up.
std::function<void()> gAfterLoad;

struct StagedState {
  constexpr StagedState(int32_t v) : value(v) {}
  int32_t load(std::memory_order order) {
    const int32_t v = value.load(order);
    if (gAfterLoad) gAfterLoad();
    return v;
  }
  bool compare_exchange_strong(int32_t& expected, int32_t desired, std::memory_order order) {
    return value.compare_exchange_strong(expected, desired, order);
  }
  void store(int32_t v, std::memory_order order) { value.store(v, order); }
  std::atomic<int32_t> value;
};

struct AfterLoad {
  explicit AfterLoad(std::function<void()> hook) { gAfterLoad = std::move(hook); }
  ~AfterLoad() { gAfterLoad = nullptr; }
};

void waitFor(const std::function<bool()>& condition) {
  while (!condition()) std::this_thread::yield();
}

TEST(OneTimeGate, TwoCallersThatBothFindItOpenBuildOnce) {
  // Each caller's first look at the gate waits until the other has looked
  // too: both find it open, and only the claim can keep one of them out.
  std::atomic<int> firstLooks{0};
  const AfterLoad hook([&] {
    thread_local bool looked = false;
    if (looked) return;
    looked = true;
    firstLooks.fetch_add(1);
    waitFor([&] { return firstLooks.load() >= 2; });
  });
  COneTimeGateOf<StagedState> gate;
  std::atomic<int> builds{0};
  int value = 0;  // plain: the gate's ordering must publish it
  int seen[2] = {0, 0};
  std::vector<std::thread> callers;
  for (int i = 0; i < 2; ++i)
    callers.emplace_back([&, i] {
      gate.run([&] {
        builds.fetch_add(1);
        value = 42;
        return true;
      });
      seen[i] = value;
    });
  for (auto& t : callers) t.join();
  EXPECT_EQ(builds.load(), 1);
  EXPECT_EQ(seen[0], 42);
  EXPECT_EQ(seen[1], 42);
}

thread_local bool tAsker = false;

TEST(OneTimeGate, ACallerThatFindsABuildUnderWayWaitsForItsResult) {
  // The build holds until the second caller has looked at the gate twice (so
  // it is waiting) or has returned (so it did not wait).
  std::atomic<int> askerLooks{0};
  const AfterLoad hook([&] {
    if (tAsker) askerLooks.fetch_add(1);
  });
  COneTimeGateOf<StagedState> gate;
  std::atomic<bool> building{false}, askerReturned{false};
  int value = 0;
  int askerBuilds = 0, askerSaw = -1;
  std::thread builder([&] {
    gate.run([&] {
      building.store(true);
      waitFor([&] { return askerLooks.load() >= 2 || askerReturned.load(); });
      value = 42;
      return true;
    });
  });
  std::thread asker([&] {
    tAsker = true;
    waitFor([&] { return building.load(); });
    gate.run([&] {
      ++askerBuilds;
      return true;
    });
    askerSaw = value;
    askerReturned.store(true);
  });
  builder.join();
  asker.join();
  EXPECT_EQ(askerBuilds, 0);
  EXPECT_EQ(askerSaw, 42);
}

TEST(OneTimeGate, AFailedBuildLetsTheNextCallTryAgain) {
  COneTimeGate gate;
  int tries = 0;
  gate.run([&] { return ++tries > 1; });
  gate.run([&] { return ++tries > 1; });
  gate.run([&] { return ++tries > 1; });
  EXPECT_EQ(tries, 2);
}

}  // namespace
