#include <cstring>
#include <new>

#include "runtime/kelvo.h"

int32_t TKelvo::getChunk(void** data, bool) {
  TKelvoFile& stream = files[0];
  closeFile(stream);
  stream.mode = kFileWrite;
  writeFileValue(stream, kChunkMarker);
  doSerialize();
  if (stream.values.size() <= 1) return 0;
  if (data) *data = stream.values.data();
  return static_cast<int32_t>(stream.values.size() * sizeof(float));
}

int32_t TKelvo::setChunk(void* data, int32_t byteCount, bool) {
  TKelvoFile& stream = files[0];
  closeFile(stream);
  stream.mode = kFileRead;
  if (byteCount >= 4 && data) {
    const size_t count = static_cast<size_t>(byteCount) / sizeof(float);
    // A size the process cannot hold (a 32-bit host claiming ~2 GiB) is
    // taken as no data rather than ending the host.
    try {
      stream.values.resize(count);
    } catch (const std::bad_alloc&) {
      stream.values.clear();
    }
    if (!stream.values.empty()) std::memcpy(stream.values.data(), data, count * sizeof(float));
  }
  double marker = 0.0;
  readFileValue(stream, marker);
  if (stream.position == 1 && marker == kChunkMarker) {
    ensureInit();
    doSerialize();
    doSlider();
  }
  return byteCount;
}
