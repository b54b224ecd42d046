// Counts the bytes that the global operator new hands out in this program,
// so that the benchmark can show what one instance holds of its own.
#pragma once

#include <cstddef>

struct HeapCount {
  static size_t liveBytes();  // allocated and not yet freed
  static size_t peakBytes();  // highest liveBytes since the last resetPeak
  static void resetPeak();
  static size_t allocations();  // calls of operator new so far
};
