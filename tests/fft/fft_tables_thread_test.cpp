// The one-time table build when several runtime objects are made at once on
// several threads. Runs in a process of its own so that the race is real.
#include <gtest/gtest.h>

#include <atomic>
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

TEST(OneTimeGate, BuildsOnceAcrossThreadsAndEveryCallerSeesTheResult) {
  COneTimeGate gate;
  std::atomic<int> builds{0};
  int value = 0;  // plain: the gate's ordering must publish it
  std::atomic<int> wrong{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      while (!go.load()) {
      }
      gate.run([&] {
        builds.fetch_add(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        value = 42;
        return true;
      });
      if (value != 42) wrong.fetch_add(1);
    });
  go.store(true);
  for (auto& t : threads) t.join();
  EXPECT_EQ(builds.load(), 1);
  EXPECT_EQ(wrong.load(), 0);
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
