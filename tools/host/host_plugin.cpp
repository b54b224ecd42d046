/*
 * Drives one plug-in: load() finds the entry point, calls it with hostCallback and opens the
 * effect it returns, and later requests go to that effect through its function pointers. The
 * callback and the methods share gTransport, so the rate, block size and position set here are
 * what the plug-in reads when it asks the host. load() must succeed before anything that
 * dispatches, because dispatch() uses the instance without a null check.
 */
#include "tools/host/host_plugin.h"

#include <cstring>

namespace {
// The transport the host reports: playing at 120 BPM in 4/4 from sample 0.
// The tool hosts one instance, so one transport serves it.
struct Transport {
  VstTimeInfo time;
  int32_t blockSize;
  bool created;
};
Transport gTransport;

void resetTransport(float rate, int32_t block) {
  std::memset(&gTransport.time, 0, sizeof(gTransport.time));
  gTransport.time.sampleRate = rate;
  gTransport.time.tempo = 120.0;
  gTransport.time.timeSigNumerator = 4;
  gTransport.time.timeSigDenominator = 4;
  gTransport.time.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstBarsValid |
                          kVstTimeSigValid;
  gTransport.blockSize = block;
  gTransport.created = true;
}

// Writes at most size - 1 characters and then the terminator, which strncpy leaves out when the
// text fills its limit.
void copyText(void* ptr, const char* text, size_t size) {
  if (!ptr) return;
  std::strncpy(static_cast<char*>(ptr), text, size - 1);
  static_cast<char*>(ptr)[size - 1] = 0;
}

// The plug-in may call this from inside its entry point, before load() has an instance, so the
// answers rest on gTransport and the effect argument is ignored.
intptr_t VSTCALLBACK hostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
  if (!gTransport.created) resetTransport(44100.0f, 1024);
  switch (opcode) {
    case audioMasterVersion:
      return kVstVersion;
    case audioMasterGetTime:
      return reinterpret_cast<intptr_t>(&gTransport.time);
    case audioMasterGetSampleRate:
      return static_cast<intptr_t>(gTransport.time.sampleRate);
    case audioMasterGetBlockSize:
      return gTransport.blockSize;
    case audioMasterGetVendorString:
      copyText(ptr, "Lumo", kVstMaxVendorStrLen);
      return 1;
    case audioMasterGetProductString:
      copyText(ptr, "lumo-host", kVstMaxProductStrLen);
      return 1;
    case audioMasterGetVendorVersion:
      return 1;
    case audioMasterGetLanguage:
      return 1;  // English
    case audioMasterUpdateDisplay:
    case audioMasterWantMidi:
    case audioMasterSizeWindow:
      return 1;
    case audioMasterCanDo: {
      const char* what = static_cast<const char*>(ptr);
      if (!what) return 0;
      for (const char* yes : {"sendVstTimeInfo", "sendVstEvents", "sendVstMidiEvent", "sizeWindow"})
        if (std::strcmp(what, yes) == 0) return 1;
      return 0;
    }
    default:
      return 0;
  }
}
}  // namespace

// The library member is destroyed after this body, so effClose still runs while the plug-in's code
// is loaded.
HostedPlugin::~HostedPlugin() { close(); }

bool HostedPlugin::load(const std::string& path, std::string& error) {
  resetTransport(44100.0f, 1024);
  if (!library.open(path, error)) return false;
  instance = library.entry()(hostCallback);
  if (!instance) {
    error = path + ": the entry point made no effect";
    return false;
  }
  if (instance->magic != kEffectMagic) {
    error = path + ": the effect record has no VstP magic";
    // Cleared so that close() sends no effClose through a record that failed the check.
    instance = nullptr;
    return false;
  }
  dispatch(effOpen);
  return true;
}

intptr_t HostedPlugin::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                float opt) const {
  return instance->dispatcher(instance, opcode, index, value, ptr, opt);
}

std::string HostedPlugin::text(int32_t opcode, int32_t index) const {
  char buffer[512];
  std::memset(buffer, 0, sizeof(buffer));
  dispatch(opcode, index, 0, buffer);
  buffer[sizeof(buffer) - 1] = 0;
  return buffer;
}

void HostedPlugin::setSampleRate(float rate) {
  // Recorded before the dispatch, so a plug-in that asks for the rate while handling the opcode
  // gets the new one.
  gTransport.time.sampleRate = rate;
  dispatch(effSetSampleRate, 0, 0, nullptr, rate);
}

void HostedPlugin::setBlockSize(int32_t frames) {
  gTransport.blockSize = frames;
  dispatch(effSetBlockSize, 0, frames);
}

float HostedPlugin::sampleRate() const { return static_cast<float>(gTransport.time.sampleRate); }
int32_t HostedPlugin::blockSize() const { return gTransport.blockSize; }

std::vector<uint8_t> HostedPlugin::getChunk() const {
  void* data = nullptr;
  const intptr_t size = dispatch(effGetChunk, 0, 0, &data);
  if (size <= 0 || !data) return {};
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  // The chunk's memory belongs to the plug-in, so the bytes are copied out at once.
  return std::vector<uint8_t>(bytes, bytes + size);
}

void HostedPlugin::setChunk(std::vector<uint8_t>& bytes) const {
  dispatch(effSetChunk, 0, static_cast<intptr_t>(bytes.size()), bytes.data());
}

// The position in quarter notes is seconds times beats per second. At 44100 Hz and 120 BPM, 110250
// samples are 2.5 seconds, so ppqPos is 5.0; 5.0 / 4 truncates to bar 1, which puts barStartPos at
// 4.0. The fixed 4.0 matches the 4/4 signature from resetTransport().
void HostedPlugin::advance(int32_t frames) {
  VstTimeInfo& t = gTransport.time;
  t.samplePos += frames;
  t.ppqPos = t.samplePos / t.sampleRate * t.tempo / 60.0;
  t.barStartPos = static_cast<double>(static_cast<int64_t>(t.ppqPos / 4.0)) * 4.0;
}

void HostedPlugin::close() {
  if (!instance) return;
  dispatch(effClose);
  instance = nullptr;
}

std::string hexBytes(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}
