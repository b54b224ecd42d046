// Loudness, DC blocker, noise floor, meters and ceiling of the output stage,
// driven directly on the chain's state with a clock of the test's own (the
// CLIP lamps: lamp_timeline_test.cpp).
#include "effect/stage_output.h"

#include <gtest/gtest.h>

#include <cmath>

#include "effect/effect_state.h"
#include "effect/one_pole.h"
#include "effect/peak_meter.h"

namespace {

// Drives the output stage through OutputRig, whose frame() writes both channels, runs the stage
// and leaves the results in the state. The DC blocker and the loudness gains carry over from frame
// to frame, so a test that needs its sample to arrive unaltered uses a rig's first frame. The
// meter and generator tests skip the rig and call their functions on local variables.
double fakeNow = 1000.0;
double fakeClock() { return fakeNow; }

constexpr double kCeiling = 0.9885140203528962;

struct OutputRig {
  EffectState s{};

  explicit OutputRig(double rate = 44100.0) {
    fakeNow = 1000.0;
    s.sampleRate = rate;
    s.meterDecay = 1.0;
    s.ceiling = kCeiling;
    s.lampHold = 2.0;
    s.loudnessTarget = 0.0193;
    // 0.000441 / 441 = 0.000001 per frame at 44100 Hz. Dividing by the rate keeps the climb at
    // 0.0441 per second at other rates.
    s.loudnessRise = 0.000441 / (0.01 * rate);
    setSplitter(s.loudHighSplit, s.loudLowSplit, 1000.0, 1150.0, rate);
    setSplitter(s.weightHighSplit, s.weightLowSplit, 200.0, 200.0, rate);
  }

  void frame(double left, double right) {
    s.chainL = left;
    s.chainR = right;
    runOutputStage(s, fakeClock);
  }
};

// A fresh DC blocker passes its first sample unchanged, so a first frame
// reaches the meters, lamps and ceiling as given.
TEST(OutputCeiling, ClipsAndLightsTheLampForTheSampleItCuts) {
  OutputRig rig;
  rig.frame(0.99, -2.0);
  EXPECT_EQ(rig.s.chainL, kCeiling);
  EXPECT_EQ(rig.s.chainR, -kCeiling);
  EXPECT_EQ(rig.s.outClipL, 1.0);
  EXPECT_EQ(rig.s.outClipR, 1.0);
  EXPECT_EQ(rig.s.outClipUntilL, 1002.0);
}

TEST(OutputDcBlocker, RemovesAConstantWithATimeConstantOfAThousandFrames) {
  OutputRig rig;
  rig.frame(0.5, -0.5);
  EXPECT_EQ(rig.s.chainL, 0.5);
  for (int i = 1; i < 1000; ++i) rig.frame(0.5, -0.5);
  // The first frame passes whole, so 1000 frames hold only 999 decays, leaving about 0.184.
  EXPECT_NEAR(rig.s.chainL, 0.5 * std::pow(0.999, 999), 1e-12);
  for (int i = 0; i < 20000; ++i) rig.frame(0.5, -0.5);
  EXPECT_LT(std::fabs(rig.s.chainL), 1e-9);
  EXPECT_LT(std::fabs(rig.s.chainR), 1e-9);
}

TEST(OutputMeters, ReadThePeakAndDecayToTheFloor) {
  double envelope = 0.0, other = 0.0;
  auto frame = [&](double x) {
    runPeakEnvelopes(x, 0.0, 0.5, envelope, other);
    return meterReading(envelope);
  };
  EXPECT_EQ(frame(0.0), -96.0);  // silence reads the floor at once
  // The peak is taken first and then decayed within the same call: 0.5 becomes 0.25, which reads 6
  // x -2 = -12.
  EXPECT_EQ(frame(-0.5), -12.0);
  EXPECT_EQ(envelope, 0.25);
  frame(0.1);  // below the held peak
  EXPECT_EQ(envelope, 0.125);
  double db = 0.0;
  // 0.125 is 2^-3, so 13 halvings reach 2^-16, exactly the -96 floor. The frame after that would
  // read -102 without it.
  for (int i = 0; i < 13; ++i) db = frame(0.0);
  EXPECT_EQ(envelope, 1.0 / 65536.0);
  EXPECT_EQ(db, -96.0);
  EXPECT_EQ(frame(0.0), -96.0);
}

TEST(OutputNoise, GeneratorCoversZeroTo32767Evenly) {
  double seed = 0.0;
  int lowest = 32767;
  int highest = 0;
  long buckets[16] = {};
  const int draws = 1 << 20;
  for (int i = 0; i < draws; ++i) {
    const int r = nextNoiseInteger(seed);
    lowest = r < lowest ? r : lowest;
    highest = r > highest ? r : highest;
    ++buckets[r >> 11];
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 32767);
  // The shift splits 32768 values into 16 ranges of 2048, each expecting 65536 draws, with 1310
  // allowed either way.
  for (long count : buckets) EXPECT_NEAR(count, draws / 16, draws / 16 / 50);
}

TEST(OutputNoise, QuantisesUpAndSubtractsUpToOneThousandth) {
  OutputRig rig;
  rig.s.noiseOn = 1.0;
  double lowest = 1.0;
  double highest = -1.0;
  for (int i = 0; i < 20000; ++i) {
    rig.frame(0.0, 0.0);
    lowest = std::fmin(lowest, std::fmin(rig.s.chainL, rig.s.chainR));
    highest = std::fmax(highest, std::fmax(rig.s.chainL, rig.s.chainR));
    EXPECT_EQ(rig.s.chainL, -rig.s.noiseL);
  }
  EXPECT_GE(lowest, -0.001);
  EXPECT_LE(highest, 0.0);
  EXPECT_LT(lowest, -0.00099);  // the whole range is used
  EXPECT_GT(highest, -0.00001);

  // A sample already on a thousandth stays there, less the noise.
  OutputRig fresh;
  fresh.s.noiseOn = 1.0;
  // Only the first frame will do: a second 0.5 would leave the blocker as 0.4995, off the
  // thousandths.
  fresh.frame(0.5, 0.0);
  EXPECT_EQ(fresh.s.chainL, 0.5 - fresh.s.noiseL);
}

TEST(OutputNoise, IndependentInTheTwoChannels) {
  OutputRig rig;
  rig.s.noiseOn = 1.0;
  int differing = 0;
  for (int i = 0; i < 100; ++i) {
    rig.frame(0.0, 0.0);
    differing += rig.s.noiseL != rig.s.noiseR;
  }
  // Two separate draws may coincide now and then, so a few equal pairs are allowed.
  EXPECT_GT(differing, 95);
}

TEST(OutputLoudness, GainClimbsByStepsAndNeverPassesTenThousand) {
  OutputRig rig;
  rig.s.loudnessOn = 1.0;
  for (int i = 0; i < 1000; ++i) rig.frame(0.0, 0.0);
  EXPECT_NEAR(rig.s.loudGainL, 1000 * 0.000001, 1e-12);
  EXPECT_EQ(rig.s.loudGainL, rig.s.loudGainR);
  // In silence the divisor is 0.000001, not 0, so the target is 19300. It lies above the gain's
  // limit, which is why the limit has to stop the climb.
  EXPECT_DOUBLE_EQ(rig.s.loudTargetL, 0.0193 / 0.000001);

  // Half a step below the limit: adding 0.000001 would overshoot to 10000.0000005.
  rig.s.loudGainL = rig.s.loudGainR = 9999.9999995;
  rig.frame(0.0, 0.0);
  EXPECT_EQ(rig.s.loudGainL, 10000.0);
  rig.frame(0.0, 0.0);
  EXPECT_EQ(rig.s.loudGainR, 10000.0);
}

TEST(OutputLoudness, LoudInputAfterSilenceIsClippedUntilTheGainFalls) {
  OutputRig rig;
  rig.s.loudnessOn = 1.0;
  rig.s.loudGainL = rig.s.loudGainR = 10000.0;
  rig.frame(0.3, -0.3);
  // Clipping 0.3 takes a gain above about 3.3, so one loud frame must not bring 10000 down that
  // far.
  EXPECT_EQ(rig.s.chainL, kCeiling);
  EXPECT_EQ(rig.s.chainR, -kCeiling);
  for (int i = 0; i < 200000; ++i) rig.frame(0.3 * std::sin(i * 0.05), 0.3 * std::sin(i * 0.05));
  EXPECT_LT(rig.s.loudGainL, 1.0);
  EXPECT_LT(std::fabs(rig.s.chainL), kCeiling);
}

TEST(OutputLoudness, MeasuredButNotAppliedWhileOff) {
  OutputRig rig;
  for (int i = 0; i < 100; ++i) rig.frame(0.25, 0.25);
  EXPECT_GT(rig.s.loudInput, 0.0);
  EXPECT_GT(rig.s.loudGainL, 0.0);
  // After 100 frames the gain is at most 0.0001; applying it would all but silence the expected
  // 0.226.
  EXPECT_NEAR(rig.s.chainL, 0.25 * std::pow(0.999, 99), 1e-12);  // the blocker alone
}

}  // namespace
