// The audio handlers: the block section once per call, the frame loop
// through the sample channels, exact widening and narrowing.
#include <gtest/gtest.h>

#include <vector>

#include "binding/quill_plugin.h"
#include "fake_host.h"
#include "probe_runtime.h"
#include "runtime/kelvo_handlers.h"

namespace {
// Runs blocks through the effect's own function pointers and reads the results from the shared
// log, the probe's samplesSeen and the output buffers. Closing the effect in TearDown also
// disposes of the runtime.
class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::get().reset();
    ProbeLog::get().lines.clear();
    runtime = new ProbeRuntime;
    effect = kelvoInstantiate(runtime, FakeHost::callback);
    // Drops anything logged during creation, so the counts cover only the test's own calls.
    ProbeLog::get().lines.clear();
  }
  void TearDown() override { effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f); }
  int count(const char* line) {
    int n = 0;
    for (const auto& l : ProbeLog::get().lines) n += l == line;
    return n;
  }

  ProbeRuntime* runtime = nullptr;
  AEffect* effect = nullptr;
};

TEST_F(ProcessTest, ZeroOrNegativeFramesRunTheBlockSectionOnly) {
  float left[1] = {7.0f}, right[1] = {8.0f};
  float* io[2] = {left, right};
  // Input and output are the same arrays, so a single stray frame would show: the probe would turn
  // 7 into 14.
  for (int32_t frames : {0, -5}) effect->processReplacing(effect, io, io, frames);
  double dl[1] = {7.0}, dr[1] = {8.0};
  double* dio[2] = {dl, dr};
  effect->processDoubleReplacing(effect, dio, dio, 0);
  // Two float calls, with 0 and -5 frames, and one double call make three blocks.
  EXPECT_EQ(count("doBlock"), 3);
  EXPECT_EQ(count("doSample"), 0);
  EXPECT_EQ(left[0], 7.0f);
  EXPECT_EQ(dr[0], 8.0);
}

TEST_F(ProcessTest, FramesPassThroughTheSampleChannels) {
  // Doubling changes only the binary exponent, so the results can be compared exactly: 0.1f
  // widened, doubled and narrowed is 0.2f.
  std::vector<float> inL = {0.1f, -0.5f, 0.25f}, inR = {1.0f, 2.0f, 3.0f};
  std::vector<float> outL(3, 9.0f), outR(3, 9.0f);
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  runtime->sampleValues[2] = 42.0;
  effect->processReplacing(effect, in, out, 3);
  EXPECT_EQ(count("doBlock"), 1);
  EXPECT_EQ(count("doSample"), 3);
  // The host's float widened exactly, not the decimal 0.1.
  ASSERT_EQ(runtime->samplesSeen.size(), 3u);
  EXPECT_EQ(runtime->samplesSeen[0], static_cast<double>(0.1f));
  EXPECT_NE(runtime->samplesSeen[0], 0.1);
  // The probe doubles channel 0; channel 1 passes untouched.
  EXPECT_EQ(outL, (std::vector<float>{0.2f, -1.0f, 0.5f}));
  EXPECT_EQ(outR, inR);
  EXPECT_EQ(runtime->sampleValues[2], 42.0);  // channels past the count keep their values
}

TEST_F(ProcessTest, SameBuffersForInputAndOutputWork) {
  std::vector<double> l = {0.5, 0.25}, r = {1.0, -1.0};
  // In-place processing needs each frame's inputs read before its outputs are written. The left
  // channel goes from 0.5, 0.25 to 1.0, 0.5, and the right one comes back unchanged.
  double* io[2] = {l.data(), r.data()};
  effect->processDoubleReplacing(effect, io, io, 2);
  EXPECT_EQ(l, (std::vector<double>{1.0, 0.5}));
  EXPECT_EQ(r, (std::vector<double>{1.0, -1.0}));
}

TEST_F(ProcessTest, MissingBuffersRunNoFrames) {
  // Covers both forms of missing buffers: an array holding null channel pointers, then no array at
  // all. The block section still runs once per call, but none of the 16 frames do.
  float* none[2] = {nullptr, nullptr};
  effect->processReplacing(effect, none, none, 16);
  effect->processReplacing(effect, nullptr, nullptr, 16);
  EXPECT_EQ(count("doBlock"), 2);
  EXPECT_EQ(count("doSample"), 0);
}
}  // namespace
