// The audio path allocates nothing once the tracker's page exists: every
// allocation of this test program is counted while a window is open.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "tests/effect/chain_host.h"
#include "tests/effect_stages/stage_fixture.h"

namespace {
// Counting is off by default, so allocations made during setup and by the test framework stay out
// of the count.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

// Replaces the allocator of the whole program. It must get its memory from malloc, since using new
// here would recurse. A size of 0 asks for one byte, because malloc(0) may return null and that
// would be taken for a failure.
void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Goes through the scalar form, so an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Counts from its construction to its destruction. The counters are global, so windows must not
// overlap: a second one would reset the first one's count and stop it on closing.
struct CountedWindow {
  CountedWindow() {
    gAllocations = 0;
    gCounting = true;
  }
  ~CountedWindow() { gCounting = false; }
  long count() const { return gAllocations.load(); }
};

using StagesNoAlloc = StageFixture;

TEST_F(StagesNoAlloc, TrackerAndAutoEqAllocateNothingAfterTheFirstFrame) {
  setRate(44100.0);
  s().trackerOn = 1.0;
  s().autoEqOn = 1.0;
  fx->trackerInit();
  fx->autoEqInit();
  fx->trackerFrame();  // makes page 0
  {
    CountedWindow probe;  // the count works: a new page is an allocation
    fx->memoryAt(70000.0, 0.0);
    ASSERT_GT(probe.count(), 0);
  }
  TestNoise noise(4);
  CountedWindow window;
  // Three blocks of 4096 frames and a few more, so the work done at block ends falls inside the
  // window too.
  for (int f = 0; f < 3 * 4096 + 10; ++f) {
    s().chainL = noise.next();
    s().chainR = noise.next();
    fx->trackerFrame();
    fx->autoEqFrame();
  }
  EXPECT_EQ(window.count(), 0);
}

TEST(ChainNoAlloc, WholeFrameAllocatesNothingAfterTheFirstBlock) {
  ChainHost host;
  for (int p : {1, 4, 7, 17}) host.setParameter(p, 1.0f);  // noise, tracker, AutoEQ, loudness
  host.processBlock(64);
  // The buffers are allocated before the window opens and are not counted.
  std::vector<float> l(3 * 4096 + 10), r(l.size());
  TestNoise noise(6);
  for (size_t i = 0; i < l.size(); ++i) {
    l[i] = static_cast<float>(0.5 * noise.next());
    r[i] = static_cast<float>(0.5 * noise.next());
  }
  CountedWindow window;
  host.process(l, r);
  EXPECT_EQ(window.count(), 0);
}

}  // namespace
