// The whole chain through the plug-in's ABI: init values from the sample
// rate, the block section's latency report and refresh throttle, the glue's
// settled gains, the boost limits, the tone and the switches as the host and
// the editor see them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effect/script_clock.h"
#include "tests/effect/chain_host.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kCeilingFloat = static_cast<float>(0.9885140203528962);

std::vector<float> sine(double peak, double hz, size_t frames, double rate = 44100.0) {
  std::vector<float> v(frames);
  for (size_t i = 0; i < frames; ++i)
    v[i] = static_cast<float>(peak * std::sin(kTwoPi * hz * i / rate));
  return v;
}

float peakOf(const std::vector<float>& v, size_t from) {
  float p = 0.0f;
  for (size_t i = from; i < v.size(); ++i) p = std::fmax(p, std::fabs(v[i]));
  return p;
}

TEST(ChainInit, ValuesAt44100) {
  ChainHost host;
  const EffectState& s = host.script().s;
  EXPECT_EQ(host.script().frameRate, 30.0);
  EXPECT_EQ(s.sampleRate, 44100.0);
  EXPECT_EQ(s.tonePhaseStep, 0.14204842973374257);
  EXPECT_EQ(s.toneAmplitude, 0.1767766952966369);
  EXPECT_EQ(s.msSamples, 44.1);
  EXPECT_EQ(s.windowSamples, 13230.0);
  EXPECT_EQ(s.releaseCoef, 0.9999994858110854);
  EXPECT_EQ(s.meterDecay, 0.999989716271943);
  EXPECT_EQ(s.ceiling, 0.9885140203528962);
  EXPECT_DOUBLE_EQ(s.loudnessRise, 1e-6);
  EXPECT_EQ(s.loudnessTarget, 0.0193);
  EXPECT_EQ(s.lampHold, 2.0);
  EXPECT_EQ(s.maxBoostDb, 24.0);
  EXPECT_EQ(s.stereoLink, 1.0);
  for (double v : {s.maxL, s.minL, s.maxR, s.minR}) EXPECT_EQ(v, 1.0);
  // c = exp(-2 pi cutoff / 44100), a0 = 1 - c, b1 = -c, each the nearest
  // double to the value worked out with mpmath at 40 digits. a0 is 1 less
  // the rounded c, so it may be off by c's rounding: a few 1e-16.
  struct SetCase {
    const char* name;
    const OnePoleSet& set;
    double cutoff, c, a0;
  };
  const SetCase sets[] = {
      {"loudLow", s.loudLowSplit, 1000.0, 0.8672084907890447, 0.13279150921095523},
      {"loudHigh", s.loudHighSplit, 1150.0, 0.8488716890940264, 0.15112831090597353},
      {"weightLow", s.weightLowSplit, 200.0, 0.9719069870254697, 0.028093012974530308},
      {"weightHigh", s.weightHighSplit, 200.0, 0.9719069870254697, 0.028093012974530308},
  };
  for (const SetCase& c : sets) {
    EXPECT_EQ(c.set.cutoff, c.cutoff) << c.name;
    EXPECT_DOUBLE_EQ(c.set.c, c.c) << c.name;
    EXPECT_NEAR(c.set.a0, c.a0, 4e-16) << c.name;
    EXPECT_DOUBLE_EQ(c.set.b1, -c.c) << c.name;
  }
}

TEST(ChainInit, CutoffsFollowTheSplitterRuleAt1000) {
  ChainHost host(1000.0f);
  const EffectState& s = host.script().s;
  EXPECT_EQ(s.loudHighSplit.cutoff, 1000.0);
  EXPECT_EQ(s.loudLowSplit.cutoff, 1000.0);
  EXPECT_EQ(s.weightHighSplit.cutoff, 200.0);
  EXPECT_EQ(s.weightLowSplit.cutoff, 200.0);
}

TEST(ChainInit, SampleRateZeroStoresZerosAndStillProcesses) {
  ChainHost host(0.0f);
  const EffectState& s = host.script().s;
  for (double v : {s.sampleRate, s.tonePhaseStep, s.msSamples, s.windowSamples, s.releaseCoef,
                   s.meterDecay, s.loudnessRise, s.loudLowSplit.c, s.weightLowSplit.c})
    EXPECT_EQ(v, 0.0);
  EXPECT_EQ(s.loudLowSplit.a0, 1.0);  // the filters pass their input through
  EXPECT_EQ(s.loudHighSplit.cutoff, 1.0);

  for (int p : {1, 4, 5, 7, 13, 17}) host.setParameter(p, 1.0f);  // every stage on
  std::vector<float> l = sine(0.8, 1000.0, 20000), r = sine(0.3, 300.0, 20000);
  host.process(l, r);
  for (size_t i = 0; i < l.size(); ++i) {
    ASSERT_TRUE(std::isfinite(l[i]) && std::isfinite(r[i])) << i;
    ASSERT_LE(std::fabs(l[i]), kCeilingFloat);
  }
  EXPECT_EQ(host.script().s.tonePhase, 0.0);  // the tone does not advance
}

TEST(ChainBlock, LatencyFollowsSliderFiveTwoBlocksLater) {
  ChainHost host;
  EXPECT_EQ(host.effect->initialDelay, 0);
  host.setParameter(4, 1.0f);  // tracker on
  host.processBlock(64);       // its frames see the switch
  EXPECT_EQ(host.effect->initialDelay, 0);
  host.processBlock(64);  // works out the latency
  EXPECT_EQ(host.effect->initialDelay, 0);
  host.processBlock(0);  // reports it, even with no frames
  EXPECT_EQ(host.effect->initialDelay, 8192);

  host.setParameter(4, 0.0f);
  host.processBlock(64);
  host.processBlock(64);
  EXPECT_EQ(host.effect->initialDelay, 8192);
  host.processBlock(64);
  EXPECT_EQ(host.effect->initialDelay, 0);
}

TEST(ChainBlock, ResumeDoesNotRepeatTheReport) {
  ChainHost host;
  host.setParameter(4, 1.0f);
  for (int i = 0; i < 3; ++i) host.processBlock(16);
  host.effect->initialDelay = 123;  // a report would overwrite this
  host.dispatch(effMainsChanged, 0, 0);
  host.dispatch(effMainsChanged, 0, 1);
  host.processBlock(16);
  EXPECT_EQ(host.effect->initialDelay, 123);
}

// The refresh throttle on a time of day the test sets: each step sets the
// clock, runs one block of the given frame count, and names the refresh
// requests the host has seen so far.
struct RefreshStep {
  double time;
  int32_t frames;
  int refreshes;
};

double fakeTimeOfDay = 0.0;
double fakeTimeOfDayClock() { return fakeTimeOfDay; }

struct FakeTimeOfDay {
  FakeTimeOfDay() { setScriptClocks(nullptr, fakeTimeOfDayClock); }
  ~FakeTimeOfDay() { setScriptClocks(nullptr, nullptr); }
};

template <size_t N>
void runRefreshSteps(const RefreshStep (&steps)[N]) {
  const FakeTimeOfDay clock;
  fakeTimeOfDay = steps[0].time;
  ChainHost host;
  FakeHostLog::updateDisplayCount = 0;
  for (const RefreshStep& step : steps) {
    fakeTimeOfDay = step.time;
    host.processBlock(step.frames);
    EXPECT_EQ(FakeHostLog::updateDisplayCount, step.refreshes)
        << "at " << step.time << " with " << step.frames << " frames";
  }
}

TEST(ChainBlock, DisplayRefreshAtMostEveryQuarterSecondAndOnlyAfterFrames) {
  const RefreshStep steps[] = {
      {1000.0, 0, 0},    // the first check passes, but no frame ran since open
      {1000.1, 32, 0},   // within 0.25 s of that check
      {1000.2, 32, 0},
      {1000.25, 32, 0},  // exactly 0.25 s is not more than the interval
      {1000.26, 32, 1},
      {1000.4, 0, 1},
      {1000.6, 0, 2},    // the frames of the block that asked count for the next request
      {1000.7, 0, 2},
      {1001.0, 0, 2},    // passes, but no frame since the last request
      {1001.4, 32, 2},   // passes again, still before any new frame
      {1001.5, 0, 2},    // a check that passed without a request restarts the wait too
      {1001.7, 0, 3},
  };
  runRefreshSteps(steps);
}

TEST(ChainBlock, DisplayRefreshGoesOnAfterTheClockIsSetBack) {
  const RefreshStep steps[] = {
      {1000.0, 32, 0},  // the first check passes, but no frame ran yet
      {1000.1, 32, 0}, {1000.3, 32, 1},
      {400.0, 32, 2},  // set back ten minutes: the throttle starts again from here
      {400.1, 32, 2},  {400.3, 32, 3},
      {400.2, 32, 3},  // a step back within the interval is waited out
      {400.5, 32, 3},  {400.6, 32, 4},
  };
  runRefreshSteps(steps);
}

TEST(ChainGlue, SinesSettleAtTheGainOfTheirSpread) {
  struct Case {
    double peak, gain;
  };
  for (const Case c : {Case{1.0, 0.5}, Case{0.1, 5.0}}) {
    ChainHost host;
    std::vector<float> l = sine(c.peak, 1000.0, 44100), r = sine(c.peak, 1000.0, 44100);
    host.process(l, r);
    const std::vector<float> chunk = host.chunk();
    ASSERT_EQ(chunk.size(), 65u);
    EXPECT_NEAR(chunk[9], c.gain, c.gain * 0.002) << c.peak;
    EXPECT_NEAR(chunk[10], c.gain, c.gain * 0.002) << c.peak;
    EXPECT_NEAR(chunk[20], 2.0 * c.peak, 0.002 * c.peak);  // the spread
    EXPECT_EQ(chunk[26], 1.0f);                            // slow averaging off: the mix is 1
    EXPECT_EQ(chunk[31], 2.0f);                            // equal channels: the stereo ratio's top
    EXPECT_GT(chunk[32], 0.0f);
    EXPECT_NEAR(peakOf(l, 22050), 0.5, 0.01) << c.peak;  // gain x peak
  }
}

TEST(ChainGlue, MaximumBoostOfSliderFourLimitsBothGains) {
  // Silence keeps the spread at 0, so the boost limit 2^(dB / 6) decides each
  // gain. One instance in turn, so a limit kept from an earlier frame shows;
  // unlinked, so a missing limit on either channel shows.
  struct Case {
    float normalised, db, limit;
  };
  const Case cases[] = {
      {0.4f, 24.0f, 16.0f}, {0.0f, 0.0f, 1.0f},     {0.0f, 0.0f, 1.0f},
      {1.0f, 60.0f, 1024.0f}, {0.1f, 6.0f, 2.0f}, {0.4f, 24.0f, 16.0f},
  };
  ChainHost host;
  host.setParameter(0, 0.5f);  // left and right, unlinked
  for (const Case& c : cases) {
    host.setParameter(3, c.normalised);
    host.processBlock(256);
    const std::vector<float> chunk = host.chunk();
    ASSERT_EQ(chunk.size(), 65u);
    EXPECT_EQ(chunk[4], c.db) << c.normalised;
    EXPECT_EQ(chunk[9], c.limit) << c.normalised;
    EXPECT_EQ(chunk[10], c.limit) << c.normalised;
  }
  EXPECT_EQ(host.getParameter(11), 0.0f);  // the link really was off
}

TEST(ChainTone, ReplacesTheInputAndMetersNearMinusFifteen) {
  ChainHost host;
  host.setParameter(5, 1.0f);
  std::vector<float> l = sine(0.9, 50.0, 44100), r(44100, -0.4f);
  host.process(l, r);
  for (size_t i = 0; i < l.size(); ++i) ASSERT_EQ(l[i], r[i]) << i;
  const EffectState& s = host.script().s;
  EXPECT_NEAR(s.inPeakDbL, -15.0, 0.05);
  EXPECT_NEAR(s.inPeakDbR, -15.0, 0.05);
  EXPECT_EQ(s.inHotL, 0.0);
  EXPECT_EQ(s.inHotR, 0.0);
}

TEST(ChainStereo, ModeFlagsAsTheHostReadsThem) {
  struct Case {
    float mode;
    float link, midSide;
  };
  ChainHost host;
  for (const Case c : {Case{0.5f, 0.0f, 0.0f}, Case{1.0f, 0.0f, 1.0f}, Case{0.0f, 1.0f, 0.0f}}) {
    host.setParameter(0, c.mode);
    host.processBlock(8);
    EXPECT_EQ(host.getParameter(11), c.link) << c.mode;
    EXPECT_EQ(host.getParameter(12), c.midSide) << c.mode;
  }
  // A mode between the steps (only a chunk can store one) keeps the flags.
  host.setParameter(0, 1.0f);
  host.processBlock(8);
  host.script().sliderValues[1] = 1.5;
  host.processBlock(8);
  EXPECT_EQ(host.getParameter(11), 0.0f);
  EXPECT_EQ(host.getParameter(12), 1.0f);
}

TEST(ChainRobustness, NonFiniteInputActsAsSilence) {
  // Every stored value is sanitised, so NaN and infinities enter as 0: an
  // instance fed them goes on exactly like one fed silence.
  ChainHost poisoned, silent;
  for (ChainHost* host : {&poisoned, &silent}) {
    for (int p : {1, 7, 13, 17}) host->setParameter(p, 1.0f);  // noise, AutoEQ, slack, loudness
  }
  std::vector<float> bad(4096, std::nanf("")), worse(4096, -INFINITY);
  std::vector<float> zeroL(4096, 0.0f), zeroR(4096, 0.0f);
  bad[7] = INFINITY;
  poisoned.process(bad, worse);
  silent.process(zeroL, zeroR);
  for (size_t i = 0; i < bad.size(); ++i) ASSERT_EQ(bad[i], zeroL[i]) << i;

  std::vector<float> l1 = sine(0.5, 440.0, 20000), r1 = sine(0.25, 220.0, 20000);
  std::vector<float> l2 = l1, r2 = r1;
  poisoned.process(l1, r1);
  silent.process(l2, r2);
  for (size_t i = 0; i < l1.size(); ++i) {
    ASSERT_EQ(l1[i], l2[i]) << i;
    ASSERT_EQ(r1[i], r2[i]) << i;
  }
}

}  // namespace
