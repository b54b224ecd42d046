// Audio handlers: the block section once per call, then per frame the inputs
// into the sample channels, the sample section, and the channels out, then
// the block's end.
#include "runtime/kelvo.h"
#include "runtime/kelvo_handlers.h"

namespace {
// One channel count per precision for the whole process, taken from the first
// instance that processes audio in it. Function-local statics: initialised
// once under the compiler's guard, a plain load on every later call.
int32_t floatChannelCount(CQuill* plugin) {
  static const int32_t count = quillGetNumInputs(plugin);
  return count;
}

int32_t doubleChannelCount(CQuill* plugin) {
  static const int32_t count = quillGetNumInputs(plugin);
  return count;
}

template <typename Sample>
bool buffersPresent(Sample** buffers, int32_t channels) {
  if (!buffers) return false;
  for (int32_t c = 0; c < channels; ++c)
    if (!buffers[c]) return false;
  return true;
}

template <typename Sample>
void runFrameLoop(TKelvo* runtime, Sample** inputs, Sample** outputs, int32_t frames,
                  int32_t channelCount) {
  const int32_t n = channelCount < 0                    ? 0
                    : channelCount > kMaxSampleChannels ? kMaxSampleChannels
                                                        : channelCount;
  // A host that hands over missing buffers gets the block section only.
  if (!buffersPresent(inputs, n) || !buffersPresent(outputs, n)) return;
  double* samples = runtime->sampleValues;
  if (n == 2) {
    // The usual stereo pair, with the host's channel pointers read once.
    const Sample* inL = inputs[0];
    const Sample* inR = inputs[1];
    Sample* outL = outputs[0];
    Sample* outR = outputs[1];
    for (int32_t i = 0; i < frames; ++i) {
      samples[0] = static_cast<double>(inL[i]);
      samples[1] = static_cast<double>(inR[i]);
      runtime->doSample();
      outL[i] = static_cast<Sample>(samples[0]);
      outR[i] = static_cast<Sample>(samples[1]);
    }
    return;
  }
  for (int32_t i = 0; i < frames; ++i) {
    for (int32_t c = 0; c < n; ++c) samples[c] = static_cast<double>(inputs[c][i]);
    runtime->doSample();
    for (int32_t c = 0; c < n; ++c) outputs[c][i] = static_cast<Sample>(samples[c]);
  }
}

template <typename Sample>
void runFrames(TKelvo* runtime, Sample** inputs, Sample** outputs, int32_t frames,
               int32_t channelCount) {
  runtime->doBlock();
  runFrameLoop(runtime, inputs, outputs, frames, channelCount);
  runtime->doBlockEnd();
}
}  // namespace

void kelvoProcessReplacing(CQuill* plugin, float** inputs, float** outputs, int32_t frames) {
  const int32_t channels = floatChannelCount(plugin);
  runFrames(kelvoOf(plugin), inputs, outputs, frames, channels);
}

void kelvoProcessDoubleReplacing(CQuill* plugin, double** inputs, double** outputs,
                                 int32_t frames) {
  const int32_t channels = doubleChannelCount(plugin);
  runFrames(kelvoOf(plugin), inputs, outputs, frames, channels);
}
