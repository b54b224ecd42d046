// A plug-in that copies its inputs to its outputs in both precisions and
// keeps its chunk as given: the host's own path can then be checked bit for
// bit, apart from any effect. Built on our VST layer only.
#include <cstring>
#include <vector>

#include "platform/vst/audioeffectx.h"

namespace {
class Passthrough : public AudioEffectX {
 public:
  explicit Passthrough(audioMasterCallback host) : AudioEffectX(host, 1, 1) {
    setNumInputs(2);
    setNumOutputs(2);
    setUniqueID(('L' << 24) | ('m' << 16) | ('P' << 8) | 't');
    canProcessReplacing();
    canDoubleReplacing();
    programsAreChunks();
  }
  void processReplacing(float** in, float** out, int32_t frames) override { copy(in, out, frames); }
  void processDoubleReplacing(double** in, double** out, int32_t frames) override {
    copy(in, out, frames);
  }
  void setParameter(int32_t, float v) override { value = v; }
  float getParameter(int32_t) override { return value; }
  void getParameterName(int32_t, char* text) override { std::strcpy(text, "Level"); }
  int32_t getChunk(void** data, bool) override {
    *data = chunk.data();
    return static_cast<int32_t>(chunk.size());
  }
  int32_t setChunk(void* data, int32_t size, bool) override {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    chunk.assign(bytes, bytes + (size > 0 ? size : 0));
    return size;
  }
  bool getEffectName(char* text) override {
    std::strcpy(text, "Passthrough");
    return true;
  }

 private:
  template <typename T>
  static void copy(T** in, T** out, int32_t frames) {
    for (int c = 0; c < 2; ++c)
      if (in[c] != out[c]) std::memmove(out[c], in[c], sizeof(T) * (frames > 0 ? frames : 0));
  }
  float value = 0.5f;
  std::vector<unsigned char> chunk;
};
}  // namespace

#if defined(_WIN32)
#define PASSTHROUGH_EXPORT __declspec(dllexport)
#else
#define PASSTHROUGH_EXPORT __attribute__((visibility("default")))
#endif

extern "C" PASSTHROUGH_EXPORT AEffect* VSTPluginMain(audioMasterCallback host) {
  if (!host || host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
  return (new Passthrough(host))->getAeffect();
}
