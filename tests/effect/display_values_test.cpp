// The editor's decibel values (the four meters and the two gain displays):
// worked out at the end of each block, they must read between blocks exactly
// what working them out in every frame leaves, and nothing that the host
// hears or reads may depend on them.
#include "effect/display_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/effect/chain_host.h"

namespace {

constexpr double kFullReduction = 24.353362134321408;  // |6 x log2(0.06)|

// Frames of one block with the given left and right gains.
void block(EffectState& s, std::initializer_list<std::pair<double, double>> gains) {
  for (const auto& g : gains) {
    s.gainL = g.first;
    s.gainR = g.second;
    noteDisplayGains(s);
  }
  updateDisplayValues(s);
}

TEST(DisplayGains, TheLastGainAboveAndBelowOneInTheBlockShow) {
  EffectState s{};
  block(s, {{0.01, 1024.0}});  // the reduction floored at a gain of 0.06
  EXPECT_EQ(s.reductionDbL, kFullReduction);
  EXPECT_EQ(s.gainDbR, 24.0);
  EXPECT_EQ(s.gainDbL, 0.0);

  block(s, {{0.5, 0.25}, {4.0, 2.0}, {2.0, 1.0}, {1.0, 1.0}});
  EXPECT_EQ(s.gainDbL, 6.0);
  EXPECT_EQ(s.reductionDbL, 6.0);
  EXPECT_EQ(s.gainDbR, 6.0);
  EXPECT_EQ(s.reductionDbR, 12.0);

  // A block whose gains are all 1 (or that has no frames) keeps every value.
  block(s, {{1.0, 1.0}});
  block(s, {});
  EXPECT_EQ(s.gainDbL, 6.0);
  EXPECT_EQ(s.reductionDbL, 6.0);
  EXPECT_EQ(s.gainDbR, 6.0);
  EXPECT_EQ(s.reductionDbR, 12.0);
}

TEST(DisplayGains, AGainOfZeroShowsTheFullReductionAndANegativeOneNothing) {
  EffectState s{};
  block(s, {{0.0, -0.0}});
  EXPECT_EQ(s.reductionDbL, kFullReduction);
  EXPECT_EQ(s.reductionDbR, kFullReduction);
  block(s, {{-2.0, std::nan("")}});
  EXPECT_EQ(s.reductionDbL, kFullReduction);
  EXPECT_EQ(s.gainDbL, 0.0);
  EXPECT_EQ(s.gainDbR, 0.0);
}

TEST(DisplayMeters, ABlockWithoutFramesLeavesTheValuesOfOpen) {
  ChainHost host;
  host.processBlock(0);
  const EffectState& s = host.script().s;
  EXPECT_EQ(s.inPeakDbL, 0.0);
  EXPECT_EQ(s.outPeakDbR, 0.0);
  host.processBlock(1);
  EXPECT_EQ(s.inPeakDbL, -96.0);
  EXPECT_EQ(s.outPeakDbR, -96.0);
}

// The values as the per-frame formula leaves them, frame by frame.
struct PerFrameDisplay {
  double inL = 0.0, inR = 0.0, outL = 0.0, outR = 0.0;
  double gainDbL = 0.0, reductionDbL = 0.0, gainDbR = 0.0, reductionDbR = 0.0;

  static double meter(double envelope) { return std::fmax(-96.0, 6.0 * std::log2(envelope)); }
  static void gain(double g, double& gainDb, double& reductionDb) {
    const double d = 6.0 * std::log2(g);
    if (d > 0.0) gainDb = std::fmin(24.0, d);
    if (d < 0.0) reductionDb = std::fabs(6.0 * std::log2(std::fmax(0.06, g)));
  }
  void frame(const EffectState& s) {
    inL = meter(s.inPeakL);
    inR = meter(s.inPeakR);
    outL = meter(s.outPeakL);
    outR = meter(s.outPeakR);
    gain(s.gainL, gainDbL, reductionDbL);
    gain(s.gainR, gainDbR, reductionDbR);
  }
};

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

struct SignalCase {
  const char* name;
  bool testTone;
  float (*left)(int i);
  float (*right)(int i);
};

float silence(int) { return 0.0f; }
float toneL(int i) { return static_cast<float>(0.5 * std::sin(i * 0.0627)); }
float toneR(int i) { return static_cast<float>(0.3 * std::sin(i * 0.0941)); }
// Quiet, then far above full scale (gains below 0.06), then quiet again.
float stepL(int i) { return i < 8000 ? 0.02f : i < 16000 ? 30.0f * toneL(i) : 0.001f * toneL(i); }
float stepR(int i) { return i < 12000 ? 0.9f : -0.0001f; }
float burstL(int i) { return i >= 9000 && i < 9600 ? std::nanf("") : toneL(i); }
float burstR(int i) { return i >= 9300 && i < 9400 ? -INFINITY : i % 7 == 0 ? 1e-40f : toneR(i); }

TEST(DisplayValues, BetweenBlocksTheyAreWhatTheFrameByFrameFormulaLeaves) {
  const SignalCase cases[] = {{"silence", false, silence, silence},
                              {"tone", false, toneL, toneR},
                              {"step", false, stepL, stepR},
                              {"NaN burst", false, burstL, burstR},
                              {"test tone", true, toneL, toneR}};
  constexpr int kFrames = 24000;
  const int blockSizes[] = {512, 0, 1, 37, 4096, 3000};
  for (const SignalCase& c : cases) {
    // The reference runs frame by frame so that the test sees every frame's
    // state; the other instance runs in blocks of the sizes above.
    ChainHost reference, blocked;
    if (c.testTone) {
      reference.setParameter(5, 1.0f);
      blocked.setParameter(5, 1.0f);
    }
    std::vector<float> l(kFrames), r(kFrames);
    for (int i = 0; i < kFrames; ++i) {
      l[i] = c.left(i);
      r[i] = c.right(i);
    }
    PerFrameDisplay expected;
    int frame = 0;
    for (size_t b = 0; frame < kFrames; ++b) {
      const int size = std::min(blockSizes[b % 6], kFrames - frame);
      for (int i = frame; i < frame + size; ++i) {
        float inL = l[i], inR = r[i];
        float* io[2] = {&inL, &inR};
        reference.effect->processReplacing(reference.effect, io, io, 1);
        expected.frame(reference.script().s);
      }
      std::vector<float> bl(l.begin() + frame, l.begin() + frame + size);
      std::vector<float> br(r.begin() + frame, r.begin() + frame + size);
      float* io[2] = {bl.data(), br.data()};
      blocked.effect->processReplacing(blocked.effect, io, io, size);
      frame += size;

      const EffectState& s = blocked.script().s;
      const double got[] = {s.inPeakDbL, s.inPeakDbR,   s.outPeakDbL, s.outPeakDbR,
                            s.gainDbL,   s.reductionDbL, s.gainDbR,   s.reductionDbR};
      const double want[] = {expected.inL,     expected.inR,         expected.outL,
                             expected.outR,    expected.gainDbL,     expected.reductionDbL,
                             expected.gainDbR, expected.reductionDbR};
      for (int v = 0; v < 8; ++v)
        ASSERT_TRUE(sameBits(got[v], want[v]))
            << c.name << ", value " << v << " after frame " << frame << ": " << got[v]
            << " against " << want[v];
    }
  }
}

TEST(DisplayValues, NothingTheHostSeesDependsOnThem) {
  // One instance has its decibel values overwritten with rubbish between
  // blocks; its audio and its chunk stay those of an instance left alone.
  ChainHost plain, meddled;
  // Noise floor, tracker, AutoEQ, slow averaging and loudness on.
  for (ChainHost* host : {&plain, &meddled}) {
    for (int p : {1, 4, 7, 13, 17}) host->setParameter(p, 1.0f);
  }
  const double rubbish[] = {std::nan(""), INFINITY, -1e300, 24.0, -96.0, 0.0};
  for (int b = 0; b < 120; ++b) {
    std::vector<float> l1(512), r1(512);
    for (int i = 0; i < 512; ++i) {
      l1[i] = stepL(b * 512 + i);
      r1[i] = toneR(b * 512 + i);
    }
    std::vector<float> l2 = l1, r2 = r1;
    EffectState& s = meddled.script().s;
    const double v = rubbish[b % 6];
    s.inPeakDbL = s.inPeakDbR = s.outPeakDbL = s.outPeakDbR = v;
    s.gainDbL = s.reductionDbL = s.gainDbR = s.reductionDbR = v;
    plain.process(l1, r1);
    meddled.process(l2, r2);
    for (int i = 0; i < 512; ++i) {
      ASSERT_EQ(l1[i], l2[i]) << b << ", " << i;
      ASSERT_EQ(r1[i], r2[i]) << b << ", " << i;
    }
  }
  EXPECT_EQ(plain.chunk(), meddled.chunk());
}

}  // namespace
