// One plug-in instance driven through the VST 2.4 ABI only, with the host
// callback that answers it. The tool hosts one instance at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vst/aeffectx.h"
#include "tools/host/host_library.h"

class HostedPlugin {
 public:
  HostedPlugin() = default;
  ~HostedPlugin();  // closes the instance if it is still open
  HostedPlugin(const HostedPlugin&) = delete;
  HostedPlugin& operator=(const HostedPlugin&) = delete;

  // Loads the library, creates the instance and sends effOpen.
  bool load(const std::string& path, std::string& error);
  AEffect* effect() const { return instance; }

  intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) const;
  // A text request, read back from a generous zeroed buffer so that a plug-in
  // that writes past the standard size cannot harm the host.
  std::string text(int32_t opcode, int32_t index = 0) const;

  void setSampleRate(float rate);
  void setBlockSize(int32_t frames);
  void resume() const { dispatch(effMainsChanged, 0, 1); }
  void suspend() const { dispatch(effMainsChanged, 0, 0); }
  void setParameter(int32_t index, float value) const { instance->setParameter(instance, index, value); }
  float getParameter(int32_t index) const { return instance->getParameter(instance, index); }
  std::vector<uint8_t> getChunk() const;
  void setChunk(std::vector<uint8_t>& bytes) const;

  // Moves the transport on after a block of `frames`.
  void advance(int32_t frames);
  // Sends effClose; the plug-in is gone afterwards.
  void close();

  float sampleRate() const;
  int32_t blockSize() const;

 private:
  HostLibrary library;
  AEffect* instance = nullptr;
};

// Lower-case hex of a byte string.
std::string hexBytes(const std::vector<uint8_t>& bytes);
