// File channels: records of 32-bit float values. Record 0 is the state stream
// that carries the host's chunk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/kelvo_strings.h"

constexpr float kChunkMarker = -1000.0f;

enum TKelvoFileMode : int32_t { kFileClosed = 0, kFileRead = 1, kFileWrite = 2 };

struct TKelvoFile {
  std::string name;
  int32_t position = 0;
  std::vector<float> values;
  uint8_t spareFlag = 0;
  uint8_t stateStreamFlag = 0;
  int32_t mode = kFileClosed;
  int32_t spareInt1 = 0;
  int32_t spareInt2 = 0;
};

void closeFile(TKelvoFile& record);
void writeOutFile(const TKelvoFile& record);
void writeFileValue(TKelvoFile& record, double value);
// In read mode, the value at the position into `target` and on to the next
// one; a value that is not finite leaves `target` as it was. Past the end,
// nothing.
void readFileValue(TKelvoFile& record, double& target);

class CKelvoFiles : public CKelvoStrings {
 public:
  std::vector<TKelvoFile> files;

  CKelvoFiles() : files(1) { files[0].stateStreamFlag = 1; }

 protected:
  ~CKelvoFiles() = default;
};
