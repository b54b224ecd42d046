#include "runtime/kelvo_memory.h"

#include "runtime/script_value.h"

double* CKelvoMemory::pageCells(int32_t index) {
  TKelvoPage& page = pages[pageOf(index)];
  if (!page.cells) page.cells.reset(new double[kMemoryPageSize]());
  return page.cells.get();
}

double& CKelvoMemory::memoryAt(double base, double offset) {
  const int32_t i = scriptToInt(base + offset);
  return pageCells(i)[cellOf(i)];
}
