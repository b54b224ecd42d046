// A one-time build that is safe across threads and needs no construction:
// exactly one caller builds, every other caller waits until that build is
// over. A failed build leaves the gate open, so a later call tries again.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

// State is the gate's atomic; tests put in one that holds threads at chosen
// points, so that a race can be staged rather than hoped for.
template <class State = std::atomic<int32_t>>
class COneTimeGateOf {
 public:
  // Runs `build` (returning true on success) unless a build has succeeded.
  template <class Build>
  void run(Build build) {
    for (;;) {
      int32_t state = state_.load(std::memory_order_acquire);
      if (state == kDone) return;
      if (state == kOpen &&
          state_.compare_exchange_strong(state, kBuilding, std::memory_order_acquire)) {
        state_.store(build() ? kDone : kOpen, std::memory_order_release);
        return;
      }
      // Another thread is building; the build is short and happens once, but
      // let it have the core when there are more threads than cores.
      std::this_thread::yield();
    }
  }

 private:
  static constexpr int32_t kOpen = 0;
  static constexpr int32_t kBuilding = 1;
  static constexpr int32_t kDone = 2;
  State state_{kOpen};
};

using COneTimeGate = COneTimeGateOf<>;
