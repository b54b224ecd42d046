// The script's paged memory: 64-bit cells addressed by a computed index,
// pages of 65,536 values made (zero-filled) on first touch.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "runtime/script_value.h"

constexpr int32_t kMemoryPageSize = 65536;

// One page; a fixed-size heap array so that a cell's address never moves.
struct TKelvoPage {
  std::unique_ptr<double[]> cells;
};

class CKelvoMemory {
 public:
  std::map<int32_t, TKelvoPage> pages;

  CKelvoMemory() = default;
  // The page last found is kept by address, so a copy or a move would leave
  // it pointing into another object's pages.
  CKelvoMemory(const CKelvoMemory&) = delete;
  CKelvoMemory& operator=(const CKelvoMemory&) = delete;

  // Cell at scriptToInt(base + offset); makes the page when missing.
  double& memoryAt(double base, double offset) {
    const int32_t i = scriptToInt(base + offset);
    return pageCells(i)[cellOf(i)];
  }

  // The page holding `index` and the cell within it (page made on demand).
  // The script touches one page almost always, so the last page found is
  // answered without a search of the map.
  double* pageCells(int32_t index) {
    if (lastPage_ != nullptr && pageOf(index) == lastPageNumber_) return lastPage_;
    return findPage(index);
  }
  static int32_t pageOf(int32_t index) { return index >> 16; }
  static int32_t cellOf(int32_t index) { return index & 0xFFFF; }

  // Drops every page: the whole memory reads as 0 again.
  void clearMemory() {
    pages.clear();
    lastPage_ = nullptr;
  }

  // Spectral operations on memory regions (runtime/fft).
  void memFft(int32_t index, int32_t size, int32_t mode);
  void memComplexMul(int32_t dest, int32_t src, int32_t count);
  void memMdct(int32_t index, int32_t size, bool inverse);

 private:
  double* findPage(int32_t index);

  // The page of the last lookup; pages live until clearMemory drops them all.
  double* lastPage_ = nullptr;
  int32_t lastPageNumber_ = 0;
};
