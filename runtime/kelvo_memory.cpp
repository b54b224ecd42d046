/*
 * Serves pageCells when its remembered page does not match, then remembers the page found.
 */
#include "runtime/kelvo_memory.h"

double* CKelvoMemory::findPage(int32_t index) {
  TKelvoPage& page = pages[pageOf(index)];
  if (!page.cells) page.cells.reset(new double[kMemoryPageSize]());
  lastPageNumber_ = pageOf(index);
  lastPage_ = page.cells.get();
  return lastPage_;
}
