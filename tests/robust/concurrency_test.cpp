// Instances on many threads at once, as a host with several tracks makes
// them: the process-wide one-time initialisations (FFT tables, the two channel
// counts, the MDCT plans) are first reached by several threads together, and
// instances come and go while others process audio. Each instance is used by
// one thread only. Under ThreadSanitizer (the tsan preset) any unguarded
// sharing shows up as a report; in every build each instance's output must
// equal what the same instance gives when it runs alone.
//
// Not tested here: an audio thread and a parameter thread on one instance.
// The design lets them share plain doubles (slider values, script variables)
// without a lock, as the host's threads do; that sharing is benign by design
// and would only be reported as the race it deliberately is.
//
// This program must start cold: the one-time initialisations happen once per
// process, so the first test below is the first to make any instance.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "binding/quill_plugin.h"
#include "runtime/fft/fft.h"
#include "runtime/kelvo.h"
#include "runtime/kelvo_handlers.h"

namespace {

constexpr int kThreads = 8;
constexpr int32_t kBlock = 256;

intptr_t VSTCALLBACK host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? kVstVersion : 0;
}

// Threads wait here until all have arrived, so that they start together.
class StartLine {
 public:
  explicit StartLine(int count) : waiting(count) {}
  void arriveAndWait() {
    waiting.fetch_sub(1);
    while (waiting.load() > 0) std::this_thread::yield();
  }

 private:
  std::atomic<int> waiting;
};

struct Instance {
  AEffect* effect = nullptr;

  // Through the same path as the exported entry point.
  Instance() { effect = kelvoInstantiate(kelvoCreateEffect(), host); }
  ~Instance() {
    if (effect) dispatch(effClose);
  }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
  }
  TKelvo* runtime() const {
    return kelvoOf(static_cast<CQuill*>(static_cast<AudioEffect*>(effect->object)));
  }
  void start(bool trackerAndAutoEq) {
    dispatch(effOpen);
    dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    dispatch(effSetBlockSize, 0, kBlock);
    if (trackerAndAutoEq) {
      // The asymmetry tracker runs on the FFT, AutoEQ on the band filters.
      effect->setParameter(effect, 4, 1.0f);
      effect->setParameter(effect, 7, 1.0f);
    }
    dispatch(effMainsChanged, 0, 1);
  }
};

// The same two-channel signal for every instance: a chirp with a step in level.
template <typename Sample>
void fillInput(std::vector<Sample>& left, std::vector<Sample>& right, int32_t block) {
  for (int32_t i = 0; i < kBlock; ++i) {
    const double t = (block * kBlock + i) / 44100.0;
    const double level = block % 8 < 4 ? 0.05 : 0.6;
    left[i] = static_cast<Sample>(level * std::sin(2 * 3.141592653589793 * (200 + 300 * t) * t));
    right[i] = static_cast<Sample>(level * std::sin(2 * 3.141592653589793 * 330 * t));
  }
}

// Runs `blocks` blocks through the instance and answers everything it put out.
template <typename Sample>
std::vector<Sample> render(Instance& instance, int32_t blocks) {
  std::vector<Sample> left(kBlock), right(kBlock), outLeft(kBlock), outRight(kBlock), all;
  all.reserve(static_cast<size_t>(2 * kBlock * blocks));
  for (int32_t b = 0; b < blocks; ++b) {
    fillInput(left, right, b);
    Sample* in[2] = {left.data(), right.data()};
    Sample* out[2] = {outLeft.data(), outRight.data()};
    if (sizeof(Sample) == sizeof(float))
      instance.effect->processReplacing(instance.effect, reinterpret_cast<float**>(in),
                                        reinterpret_cast<float**>(out), kBlock);
    else
      instance.effect->processDoubleReplacing(instance.effect, reinterpret_cast<double**>(in),
                                              reinterpret_cast<double**>(out), kBlock);
    all.insert(all.end(), outLeft.begin(), outLeft.end());
    all.insert(all.end(), outRight.begin(), outRight.end());
  }
  return all;
}

// The MDCT of every size that memMdct takes, forward and back, starting at a
// size of the thread's own so that several sizes are first asked for at once.
// Answers the results size by size, smallest first, whatever the order.
constexpr int kMdctSizes = 8;  // 32 to 4096

std::vector<std::vector<double>> mdctRoundTrips(TKelvo& runtime, int first) {
  std::vector<std::vector<double>> results(kMdctSizes);
  double* cells = runtime.pageCells(0);
  for (int k = 0; k < kMdctSizes; ++k) {
    const int s = (first + k) % kMdctSizes;
    const int32_t n = 32 << s;
    for (int32_t i = 0; i < n; ++i) cells[i] = std::sin(0.37 * i) + 0.01 * n;
    runtime.memMdct(0, n, false);
    runtime.memMdct(0, n, true);
    results[s].assign(cells, cells + n);
  }
  return results;
}

struct FirstContact {
  std::vector<float> floatOut;
  std::vector<double> doubleOut;
  std::vector<std::vector<double>> mdct;
};

TEST(Concurrency, FirstInstancesOnManyThreadsAtOnceEachGetTheirOwnResult) {
  ASSERT_EQ(fftTablesReady.load(), 0) << "this program must make no instance before this test";
  std::vector<FirstContact> seen(kThreads);
  StartLine start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      start.arriveAndWait();
      Instance instance;  // the FFT tables, first asked for by all at once
      instance.start(true);
      // Half the threads start in single precision, half in double: each
      // precision's channel count is first taken by several at once.
      if (t % 2 == 0)
        seen[t].floatOut = render<float>(instance, 24);
      else
        seen[t].doubleOut = render<double>(instance, 24);
      seen[t].mdct = mdctRoundTrips(*instance.runtime(), t % 3);
    });
  for (std::thread& thread : threads) thread.join();

  // What one instance gives alone, now that everything is initialised.
  Instance alone;
  alone.start(true);
  const std::vector<float> floatRef = render<float>(alone, 24);
  Instance aloneDouble;
  aloneDouble.start(true);
  const std::vector<double> doubleRef = render<double>(aloneDouble, 24);
  Instance aloneMdct;
  aloneMdct.start(false);
  const std::vector<std::vector<double>> mdctRef = mdctRoundTrips(*aloneMdct.runtime(), 0);

  for (int t = 0; t < kThreads; ++t) {
    if (t % 2 == 0)
      EXPECT_TRUE(seen[t].floatOut == floatRef) << "thread " << t;
    else
      EXPECT_TRUE(seen[t].doubleOut == doubleRef) << "thread " << t;
    for (int size = 0; size < kMdctSizes; ++size)
      EXPECT_TRUE(seen[t].mdct[size] == mdctRef[size]) << "thread " << t << ", size " << (32 << size);
  }
}

TEST(Concurrency, InstancesComeAndGoWhileOthersProcessAudio) {
  constexpr int kAudioThreads = 4;
  constexpr int kChurnThreads = 4;
  constexpr int32_t kBlocks = 48;
  std::vector<std::vector<float>> outputs(kAudioThreads);
  std::atomic<int> audioRunning{kAudioThreads};
  std::atomic<int> churned{0};
  StartLine start(kAudioThreads + kChurnThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kAudioThreads; ++t)
    threads.emplace_back([&, t] {
      Instance instance;
      instance.start(true);
      start.arriveAndWait();
      outputs[t] = render<float>(instance, kBlocks);
      audioRunning.fetch_sub(1);
    });
  // Each churn thread counts the state round trips that did not give back
  // exactly what it had set; checked once all have joined.
  std::vector<int> restoredWrong(kChurnThreads, 0);
  for (int t = 0; t < kChurnThreads; ++t)
    threads.emplace_back([&, t] {
      start.arriveAndWait();
      // Until the audio threads are done, and at least a few times each.
      for (int round = 0; round < 4 || audioRunning.load() > 0; ++round) {
        Instance instance;
        instance.start(round % 2 == 0);
        // Settings of this thread and round of its own, on values a float
        // holds exactly: the velocity (slider 3, 1 to 10), the maximum boost
        // (slider 4, 0 to 60) and the output volume (slider 17, 0 to 182).
        const int32_t parameters[] = {2, 3, 16};
        const int sliders[] = {3, 4, 17};
        const int n[] = {(t * 5 + round) % 73, (t * 11 + round) % 61, t * 13 + round % 7 + 1};
        const float values[] = {1.0f + n[0] / 8.0f, static_cast<float>(n[1]),
                                static_cast<float>(n[2])};
        const float set[] = {n[0] / 72.0f, n[1] / 60.0f, n[2] / 182.0f};
        for (int k = 0; k < 3; ++k) instance.effect->setParameter(instance.effect, parameters[k], set[k]);
        if (t % 2 == 0)
          render<float>(instance, 2);
        else
          render<double>(instance, 2);
        // A state round trip, as a host saving and restoring its project.
        void* chunk = nullptr;
        const intptr_t size = instance.dispatch(effGetChunk, 0, 0, &chunk);
        std::vector<char> copy(static_cast<const char*>(chunk), static_cast<const char*>(chunk) + size);
        Instance restored;
        restored.dispatch(effOpen);
        restored.dispatch(effSetChunk, 0, size, copy.data());
        void* again = nullptr;
        const intptr_t againSize = restored.dispatch(effGetChunk, 0, 0, &again);
        bool same = size == 260 && againSize == size && std::memcmp(again, copy.data(), size) == 0;
        for (int k = 0; same && k < 3; ++k) {
          float stored = 0.0f;
          std::memcpy(&stored, copy.data() + sizeof(float) * sliders[k], sizeof(stored));
          const float restoredValue = restored.effect->getParameter(restored.effect, parameters[k]);
          same = stored == values[k] && std::fabs(restoredValue - set[k]) < 1e-6f;
        }
        if (!same) ++restoredWrong[t];
        churned.fetch_add(1);
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_GE(churned.load(), 4 * kChurnThreads);
  for (int t = 0; t < kChurnThreads; ++t)
    EXPECT_EQ(restoredWrong[t], 0) << "churn thread " << t << ": round trips that lost a setting";

  Instance alone;
  alone.start(true);
  const std::vector<float> reference = render<float>(alone, kBlocks);
  for (int t = 0; t < kAudioThreads; ++t) EXPECT_TRUE(outputs[t] == reference) << "thread " << t;
}

}  // namespace
