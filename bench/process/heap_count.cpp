// Replaces the global operator new and delete of the benchmark program with
// counting ones. Each block carries its size in a header of its own, so the
// count needs no lookup and works with the unsized forms of delete too.
#include "bench/process/heap_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> gLive{0};
std::atomic<size_t> gPeak{0};
std::atomic<size_t> gAllocations{0};

constexpr size_t kHeader = alignof(std::max_align_t);

void* countedAlloc(size_t size) {
  void* block = std::malloc(size + kHeader);
  if (!block) throw std::bad_alloc();
  *static_cast<size_t*>(block) = size;
  gAllocations.fetch_add(1);
  const size_t live = gLive.fetch_add(size) + size;
  size_t peak = gPeak.load();
  while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void countedFree(void* p) {
  if (!p) return;
  void* block = static_cast<char*>(p) - kHeader;
  gLive.fetch_sub(*static_cast<size_t*>(block));
  std::free(block);
}

}  // namespace

size_t HeapCount::liveBytes() { return gLive.load(); }
size_t HeapCount::peakBytes() { return gPeak.load(); }
void HeapCount::resetPeak() { gPeak.store(gLive.load()); }
size_t HeapCount::allocations() { return gAllocations.load(); }

void* operator new(size_t size) { return countedAlloc(size); }
void* operator new[](size_t size) { return countedAlloc(size); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, size_t) noexcept { countedFree(p); }
void operator delete[](void* p, size_t) noexcept { countedFree(p); }
