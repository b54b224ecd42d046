// memSet: the script's fill of a run of memory cells.
#include <algorithm>
#include <cstdint>

#include "effect/kelvo_effect.h"

double TKelvoEffect::memSet(double dest, double value, double length) {
  const int32_t start = scriptToInt(dest);
  const int32_t count = scriptToInt(length);
  if (count <= 0) return dest;
  // A run that would pass the last index stops there instead of wrapping.
  const int64_t end = std::min<int64_t>(int64_t{start} + count, int64_t{INT32_MAX} + 1);
  int64_t index = start;
  while (index < end) {
    const int32_t cell = cellOf(static_cast<int32_t>(index));
    const int64_t run = std::min<int64_t>(end - index, kMemoryPageSize - cell);
    double* cells = pageCells(static_cast<int32_t>(index));
    std::fill(cells + cell, cells + cell + run, value);
    index += run;
  }
  return dest;
}
