#include "runtime/kelvo_clock.h"

#include <atomic>
#include <chrono>

namespace {
std::atomic<KelvoClockSource> gSource{nullptr};

int32_t steadyMilliseconds() {
  using Clock = std::chrono::steady_clock;
  static const Clock::time_point start = Clock::now();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  // Wraps like a 32-bit tick count after about 24 days; the difference the
  // redraw timing takes stays right across the wrap.
  return static_cast<int32_t>(static_cast<uint32_t>(elapsed.count()));
}
}  // namespace

int32_t kelvoClock() {
  const KelvoClockSource source = gSource.load(std::memory_order_relaxed);
  return source ? source() : steadyMilliseconds();
}

void kelvoSetClockSource(KelvoClockSource source) {
  gSource.store(source, std::memory_order_relaxed);
}
