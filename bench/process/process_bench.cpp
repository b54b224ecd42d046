// processReplacing through the plug-in's ABI, one instance on one core:
// frames per second and the multiple of real time at 44.1 kHz, with the
// default settings and with every stage on. Beside it, the heap that one
// instance holds of its own (operator new bytes, the process-wide tables
// built by an earlier instance left out) and the allocations made while the
// blocks run (none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/process/heap_count.h"
#include "platform/vst/aeffect.h"
#include "runtime/kelvo.h"
#include "runtime/kelvo_handlers.h"

namespace {

constexpr float kRate = 44100.0f;
constexpr int32_t kBlock = 512;
constexpr int32_t kSignalFrames = 1 << 16;  // looped; longer than a tracker block

intptr_t VSTCALLBACK benchHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

// A stereo test signal with some of everything: two tones, a slow swell and
// a little noise, so that every envelope and the tracker have work to do.
struct Signal {
  std::vector<float> left, right;
  Signal() : left(kSignalFrames), right(kSignalFrames) {
    uint32_t seed = 12345;
    for (int32_t i = 0; i < kSignalFrames; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const double noise = (seed >> 8) / 8388608.0 - 1.0;
      const double swell = 0.5 + 0.4 * std::sin(i * 0.0003);
      left[i] = static_cast<float>(swell * (0.6 * std::sin(i * 0.031) + 0.05 * noise));
      right[i] = static_cast<float>(swell * (0.5 * std::sin(i * 0.047 + 1.0) + 0.05 * noise));
    }
  }
};

// Parameter index and normalised value for the switches of every stage:
// mid/side, noise floor, tracker, tone, AutoEQ, slow averaging, loudness.
const std::vector<std::pair<int32_t, float>> kEveryStage = {
    {0, 1.0f}, {1, 1.0f}, {4, 1.0f}, {5, 1.0f}, {7, 1.0f}, {13, 1.0f}, {17, 1.0f}};

struct Instance {
  AEffect* effect;
  explicit Instance(const std::vector<std::pair<int32_t, float>>& parameters) {
    effect = kelvoInstantiate(kelvoCreateEffect(), benchHost);
    dispatch(effOpen);
    dispatch(effSetSampleRate, 0, nullptr, kRate);
    dispatch(effSetBlockSize, kBlock, nullptr, 0.0f);
    for (const auto& p : parameters) effect->setParameter(effect, p.first, p.second);
    dispatch(effMainsChanged, 1, nullptr, 0.0f);
  }
  ~Instance() {
    dispatch(effMainsChanged, 0, nullptr, 0.0f);
    dispatch(effClose, 0, nullptr, 0.0f);
  }
  void dispatch(int32_t opcode, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f) {
    effect->dispatcher(effect, opcode, 0, value, ptr, opt);
  }
};

void runProcess(benchmark::State& state, const std::vector<std::pair<int32_t, float>>& parameters) {
  static const Signal signal;
  { Instance warmUp(parameters); }  // builds the process-wide tables first

  const size_t heapBefore = HeapCount::liveBytes();
  HeapCount::resetPeak();
  Instance instance(parameters);
  std::vector<float> outL(kBlock), outR(kBlock);
  float* outs[2] = {outL.data(), outR.data()};
  const size_t buffersBytes = 2 * kBlock * sizeof(float);

  // The first blocks touch the tracker's memory page; after them the audio
  // path allocates nothing.
  for (int i = 0; i < 16; ++i) {
    float* ins[2] = {const_cast<float*>(signal.left.data()),
                     const_cast<float*>(signal.right.data())};
    instance.effect->processReplacing(instance.effect, ins, outs, kBlock);
  }

  size_t allocations = 0;
  int64_t position = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    float* ins[2] = {const_cast<float*>(signal.left.data()) + position,
                     const_cast<float*>(signal.right.data()) + position};
    const size_t before = HeapCount::allocations();
    instance.effect->processReplacing(instance.effect, ins, outs, kBlock);
    allocations += HeapCount::allocations() - before;
    benchmark::DoNotOptimize(outL.data());
    position = (position + kBlock) % kSignalFrames;
    frames += kBlock;
  }
  state.SetItemsProcessed(frames);
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["xRealTime"] =
      benchmark::Counter(static_cast<double>(frames) / kRate, benchmark::Counter::kIsRate);
  state.counters["heapKiB"] =
      static_cast<double>(HeapCount::liveBytes() - heapBefore - buffersBytes) / 1024.0;
  state.counters["peakHeapKiB"] =
      static_cast<double>(HeapCount::peakBytes() - heapBefore - buffersBytes) / 1024.0;
}

void BM_ProcessDefaults(benchmark::State& state) { runProcess(state, {}); }
void BM_ProcessEveryStage(benchmark::State& state) { runProcess(state, kEveryStage); }

BENCHMARK(BM_ProcessDefaults)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProcessEveryStage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
