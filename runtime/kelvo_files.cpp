#include <cmath>
#include <cstdio>
#include <limits>

#include "runtime/kelvo_files.h"
#include "runtime/kelvo_paths.h"
#include "runtime/script_value.h"

void closeFile(TKelvoFile& record) {
  if (record.mode == kFileWrite && !record.name.empty()) writeOutFile(record);
  // clear() keeps the storage, so the next chunk of the same size reuses it.
  record.name.clear();
  record.values.clear();
  record.position = 0;
  record.spareFlag = 0;
  record.spareInt1 = 0;
  record.spareInt2 = 0;
  record.mode = kFileClosed;
}

void writeOutFile(const TKelvoFile& record) {
  FILE* file = std::fopen(dataFilePath(record.name).c_str(), "wb");
  if (!file) return;
  // One byte per value: the low 8 bits of the script's integer of it.
  for (float value : record.values) std::fputc(scriptToInt(value) & 0xFF, file);
  std::fclose(file);
}

namespace {
// A value beyond float's range is kept as the largest float of its sign: a
// chunk must never hold an infinity, which loading would pass over. Values
// within range keep their usual rounding.
float toStoredFloat(double value) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  if (value > kLargest) return kLargest;
  if (value < -kLargest) return -kLargest;
  return static_cast<float>(value);
}
}  // namespace

void writeFileValue(TKelvoFile& record, double value) {
  if (record.mode != kFileWrite) return;
  const size_t at = static_cast<size_t>(record.position);
  if (record.values.size() < at + 1) record.values.resize(at + 1, 0.0f);
  record.values[at] = toStoredFloat(value);
  ++record.position;
}

void readFileValue(TKelvoFile& record, double& target) {
  if (record.mode != kFileRead) return;
  if (record.position < 0 || static_cast<size_t>(record.position) >= record.values.size()) return;
  const float value = record.values[static_cast<size_t>(record.position)];
  // A NaN or infinity is passed over: the target keeps its value and the
  // values after it stay in their places. A slider must never hold one.
  if (std::isfinite(value)) target = value;
  ++record.position;
}
