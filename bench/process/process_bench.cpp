// processReplacing through the plug-in's ABI, one instance on one core, 44.1
// kHz stereo in 512-frame blocks: the multiple of real time with the default
// settings and with every stage on, for a quiet signal (peaks near -34 dBFS)
// and for the same signal at full scale, whose peaks light the lamps. Beside
// it, the heap that one instance holds of its own (operator new bytes, the
// process-wide tables built by an earlier instance left out) and the
// allocations made while the blocks run (none).
//
// A plain program with its own timing, so that the Windows builds run the
// same one under Wine:
//
//   process_bench [SECONDS] [ROUNDS]
//
// Each row runs for at least SECONDS of this process's CPU time (default 1)
// in each of ROUNDS rounds (default 3); the fastest round counts. The speed
// is taken over CPU time, so that on a busy machine the time the process
// waits for a core does not count (the audio path makes no system calls);
// the multiple of real time over wall time stands beside it. One line per
// row: signal settings x_real_time frames_per_cpu_second x_real_time_wall
// heap_KiB peak_heap_KiB allocations
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "bench/cpu_time.h"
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

// A music-like stereo signal: two tones under a slow swell with a little
// noise, so that every envelope and the tracker have work to do, scaled so
// that its largest sample has the given peak. At full scale the swell's
// crests pass the lamps' threshold; the troughs stay below it.
struct Signal {
  std::vector<float> left, right;
  explicit Signal(double peak) : left(kSignalFrames), right(kSignalFrames) {
    std::vector<double> l(kSignalFrames), r(kSignalFrames);
    uint32_t seed = 12345;
    double largest = 0.0;
    for (int32_t i = 0; i < kSignalFrames; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const double noise = (seed >> 8) / 8388608.0 - 1.0;
      const double swell = 0.5 + 0.4 * std::sin(i * 0.0003);
      l[i] = swell * (0.6 * std::sin(i * 0.031) + 0.05 * noise);
      r[i] = swell * (0.5 * std::sin(i * 0.047 + 1.0) + 0.05 * noise);
      largest = std::fmax(largest, std::fmax(std::fabs(l[i]), std::fabs(r[i])));
    }
    for (int32_t i = 0; i < kSignalFrames; ++i) {
      left[i] = static_cast<float>(l[i] * peak / largest);
      right[i] = static_cast<float>(r[i] * peak / largest);
    }
  }
};

using Parameters = std::vector<std::pair<int32_t, float>>;

// Parameter index and normalised value for the switches of every stage:
// mid/side, noise floor, tracker, tone, AutoEQ, slow averaging, loudness.
const Parameters kEveryStage = {{0, 1.0f}, {1, 1.0f},  {4, 1.0f}, {5, 1.0f},
                                {7, 1.0f}, {13, 1.0f}, {17, 1.0f}};

struct Instance {
  AEffect* effect;
  explicit Instance(const Parameters& parameters) {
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
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  void dispatch(int32_t opcode, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f) {
    effect->dispatcher(effect, opcode, 0, value, ptr, opt);
  }
};

struct Figures {
  double framesPerSecond = 0.0;  // of CPU time
  double framesPerWallSecond = 0.0;
  double heapKiB = 0.0;
  double peakHeapKiB = 0.0;
  size_t allocations = 0;
};

// One round of one row: a fresh instance, blocks until the time is up.
Figures runRow(const Signal& signal, const Parameters& parameters, double seconds) {
  { Instance warmUp(parameters); }  // builds the process-wide tables first

  const size_t heapBefore = HeapCount::liveBytes();
  HeapCount::resetPeak();
  Figures figures;
  {
    Instance instance(parameters);
    std::vector<float> outL(kBlock), outR(kBlock);
    float* outs[2] = {outL.data(), outR.data()};
    const size_t buffersBytes = 2 * kBlock * sizeof(float);
    int64_t position = 0;
    auto block = [&] {
      float* ins[2] = {const_cast<float*>(signal.left.data()) + position,
                       const_cast<float*>(signal.right.data()) + position};
      instance.effect->processReplacing(instance.effect, ins, outs, kBlock);
      position = (position + kBlock) % kSignalFrames;
    };

    // The first blocks touch the tracker's memory page; after them the audio
    // path allocates nothing.
    for (int i = 0; i < 16; ++i) block();

    const size_t allocationsBefore = HeapCount::allocations();
    int64_t frames = 0;
    const double cpuStart = processCpuSeconds();
    const double wallStart = wallSeconds();
    double cpu = 0.0;
    while (cpu < seconds) {
      for (int i = 0; i < 8; ++i) block();
      frames += 8 * kBlock;
      cpu = processCpuSeconds() - cpuStart;
    }
    const double wall = wallSeconds() - wallStart;
    volatile float sink = outL[0] + outR[kBlock - 1];
    (void)sink;
    figures.allocations = HeapCount::allocations() - allocationsBefore;
    figures.framesPerSecond = static_cast<double>(frames) / cpu;
    figures.framesPerWallSecond = static_cast<double>(frames) / wall;
    figures.heapKiB =
        static_cast<double>(HeapCount::liveBytes() - heapBefore - buffersBytes) / 1024.0;
    figures.peakHeapKiB =
        static_cast<double>(HeapCount::peakBytes() - heapBefore - buffersBytes) / 1024.0;
  }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  if (!(seconds > 0.0) || rounds < 1) {
    std::fprintf(stderr, "usage: process_bench [SECONDS > 0] [ROUNDS >= 1]\n");
    return 2;
  }

  const Signal quiet(std::pow(10.0, -34.0 / 20.0));
  const Signal full(1.0);
  struct Row {
    const char* signalName;
    const char* settingsName;
    const Signal* signal;
    const Parameters* parameters;
    Figures best;
  };
  const Parameters defaults;
  Row rows[] = {{"quiet", "defaults", &quiet, &defaults, {}},
                {"quiet", "every-stage", &quiet, &kEveryStage, {}},
                {"full", "defaults", &full, &defaults, {}},
                {"full", "every-stage", &full, &kEveryStage, {}}};

  // Rounds outermost, so that a slow spell of the machine touches every row.
  for (int round = 0; round < rounds; ++round) {
    for (Row& row : rows) {
      const Figures f = runRow(*row.signal, *row.parameters, seconds);
      if (f.framesPerSecond > row.best.framesPerSecond) row.best = f;
    }
  }

  std::printf("%-6s %-12s %12s %16s %12s %9s %14s %12s\n", "signal", "settings",
              "x_real_time", "frames_per_cpu_s", "x_real_wall", "heap_KiB", "peak_heap_KiB",
              "allocations");
  for (const Row& row : rows) {
    const Figures& f = row.best;
    std::printf("%-6s %-12s %12.1f %16.0f %12.1f %9.1f %14.1f %12zu\n", row.signalName,
                row.settingsName, f.framesPerSecond / kRate, f.framesPerSecond,
                f.framesPerWallSecond / kRate, f.heapKiB, f.peakHeapKiB, f.allocations);
  }
  return 0;
}
