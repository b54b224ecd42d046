// A scriptable host callback: it records every request and answers from a few
// settings, so tests can see exactly what the plug-in asks of its host.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vst/aeffectx.h"

struct HostRequest {
  AEffect* effect;
  int32_t opcode;
  int32_t index;
  intptr_t value;
  void* ptr;
  float opt;
};

struct FakeHost {
  intptr_t versionAnswer = 2400;
  intptr_t defaultAnswer = 0;
  VstTimeInfo* timeInfo = nullptr;  // answer to audioMasterGetTime
  std::vector<HostRequest> requests;

  static FakeHost& get();
  static intptr_t VSTCALLBACK callback(AEffect* effect, int32_t opcode, int32_t index,
                                       intptr_t value, void* ptr, float opt);
  void reset() { *this = FakeHost(); }
  int count(int32_t opcode) const;
};
