// A plug-in instance driven the way a host drives it: made through the
// runtime's instantiation with a host callback of the test's own, opened,
// given a sample rate and resumed, then fed blocks through processReplacing.
// The script object behind it stays reachable for values only the editor sees.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "binding/quill.h"
#include "binding/quill_plugin.h"
#include "effect/kelvo_effect.h"
#include "platform/vst/aeffect.h"
#include "runtime/kelvo_handlers.h"

// What the host saw of the plug-in: version answer and refresh requests.
struct FakeHostLog {
  static int updateDisplayCount;
  static intptr_t VSTCALLBACK callback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    if (opcode == audioMasterVersion) return 2400;
    if (opcode == audioMasterUpdateDisplay) {
      ++updateDisplayCount;
      return 1;
    }
    return 0;  // no time information, nothing else known
  }
};
inline int FakeHostLog::updateDisplayCount = 0;

class ChainHost {
 public:
  explicit ChainHost(float sampleRate = 44100.0f) {
    effect = kelvoInstantiate(kelvoCreateEffect(), &FakeHostLog::callback);
    dispatch(effOpen);
    dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch(effSetBlockSize, 0, 512);
    dispatch(effMainsChanged, 0, 1);
  }
  ~ChainHost() {
    dispatch(effMainsChanged, 0, 0);
    dispatch(effClose);
  }
  ChainHost(const ChainHost&) = delete;
  ChainHost& operator=(const ChainHost&) = delete;

  intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
  }

  // Parameter index and normalised value, as a host sends them.
  void setParameter(int32_t index, float value) { effect->setParameter(effect, index, value); }
  float getParameter(int32_t index) { return effect->getParameter(effect, index); }

  // Runs the two channels in place, in blocks of at most `block` frames.
  void process(std::vector<float>& left, std::vector<float>& right, size_t block = 512) {
    for (size_t start = 0; start < left.size(); start += block) {
      const size_t n = left.size() - start < block ? left.size() - start : block;
      float* ins[2] = {left.data() + start, right.data() + start};
      float* outs[2] = {left.data() + start, right.data() + start};
      effect->processReplacing(effect, ins, outs, static_cast<int32_t>(n));
    }
  }

  // One block of silence of the given frame count (0 allowed).
  void processBlock(int32_t frames) {
    std::vector<float> l(frames > 0 ? frames : 1), r(l.size());
    float* io[2] = {l.data(), r.data()};
    effect->processReplacing(effect, io, io, frames);
  }

  // The state chunk as 32-bit floats: the marker, then sliders 1 to 64.
  std::vector<float> chunk() {
    void* data = nullptr;
    const intptr_t bytes = dispatch(effGetChunk, 0, 0, &data);
    std::vector<float> values(bytes > 0 ? static_cast<size_t>(bytes) / sizeof(float) : 0);
    if (!values.empty()) std::memcpy(values.data(), data, values.size() * sizeof(float));
    return values;
  }

  TKelvoEffect& script() {
    auto* quill = static_cast<CQuill*>(static_cast<AudioEffect*>(effect->object));
    return *static_cast<TKelvoEffect*>(static_cast<TKelvo*>(quillGetUser(quill)));
  }

  AEffect* effect = nullptr;
};
