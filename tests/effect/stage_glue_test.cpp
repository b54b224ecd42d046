// Release mapping, gain limits and the slow averaging of the glue stage, driven
// directly on the chain's state.
#include "effect/stage_glue.h"

#include <gtest/gtest.h>

#include <cmath>

#include "effect/effect_state.h"

namespace {

struct GlueRig {
  EffectState s{};
  double sliders[128] = {};

  explicit GlueRig(double rate = 44100.0) {
    s.sampleRate = rate;
    s.msSamples = rate * 0.001;
    s.windowSamples = 300.0 * s.msSamples;
    s.gainL = 1.0;  // a settled gain: the slider decides the release
    sliders[3] = 4.0;
    sliders[7] = 0.1;
    sliders[15] = 0.75;
    sliders[17] = 1.0;
  }
};

struct ReleaseCase {
  double slider;
  double exponent;
  double sliderAfter;
};

TEST(GlueRelease, SliderThreeMapsOntoTheExponentTable) {
  const ReleaseCase cases[] = {
      {0.5, -0.000001, 1.0},  // put back to 1
      {1.0, -0.000001, 1.0},
      {1.05, -0.000001, 1.05},
      {1.5, -0.000005, 1.5},
      {3.5, -0.0005, 3.5},
      {4.0, -0.001, 4.0},
      {4.5, -0.005, 4.5},
      {6.0, -0.1, 6.0},
      {6.5, -0.5, 6.5},
      {9.5, -500.0, 9.5},
      {10.0, -1000.0, 10.0},
      {9.999995, -1000.0, 9.999995},  // equal to 10 by the tolerance
      {12.0, -1000.0, 10.0},          // put back to 10
  };
  for (const ReleaseCase& c : cases) {
    GlueRig rig;
    rig.sliders[3] = c.slider;
    runRelease(rig.s, rig.sliders);
    EXPECT_NEAR(rig.s.releaseExp, c.exponent, std::fabs(c.exponent) * 1e-12) << c.slider;
    EXPECT_EQ(rig.sliders[3], c.sliderAfter) << c.slider;
  }
}

TEST(GlueRelease, CoefficientAtTheDefaultVelocity) {
  GlueRig rig;
  runRelease(rig.s, rig.sliders);
  EXPECT_EQ(rig.s.releaseExp, -0.001);
  EXPECT_DOUBLE_EQ(rig.s.releaseCoef, 0.9999994858110854);
}

TEST(GlueRelease, CoefficientFollowsEveryChangeOfItsArgument) {
  // The coefficient is kept between frames; each new exponent must still give
  // exactly what exp gives for it.
  GlueRig rig;
  const double denominator = rig.s.msSamples * rig.s.sampleRate * 0.001;
  const double velocities[] = {4.0, 4.0, 7.5, 7.5, 1.0, 10.0, 4.0};
  for (double v : velocities) {
    rig.sliders[3] = v;
    runRelease(rig.s, rig.sliders);
    EXPECT_EQ(rig.s.releaseCoef, std::exp(rig.s.releaseExp / denominator)) << v;
  }
  rig.s.gainL = 0.1;  // the fast release, then back
  runRelease(rig.s, rig.sliders);
  EXPECT_EQ(rig.s.releaseCoef, std::exp(-0.1 / denominator));
  rig.s.gainL = 1.0;
  runRelease(rig.s, rig.sliders);
  EXPECT_EQ(rig.s.releaseCoef, std::exp(-0.001 / denominator));
  // Fast and slow in turn, as a loud signal holds the gain near 0.5, with the
  // slider moved while the fast release ran.
  const double gains[] = {0.1, 1.0, 0.1, 0.1, 1.0};
  for (int i = 0; i < 5; ++i) {
    rig.s.gainL = gains[i];
    if (i == 2) rig.sliders[3] = 7.5;
    runRelease(rig.s, rig.sliders);
    EXPECT_EQ(rig.s.releaseCoef, std::exp(rig.s.releaseExp / denominator)) << i;
    EXPECT_EQ(rig.s.releaseExp == -0.1, gains[i] < 0.5) << i;
  }
}

TEST(GlueRelease, NotANumberKeepsTheLastExponent) {
  GlueRig rig;
  rig.s.releaseExp = -0.25;
  rig.sliders[3] = std::nan("");
  runRelease(rig.s, rig.sliders);
  EXPECT_EQ(rig.s.releaseExp, -0.25);
}

TEST(GlueRelease, GainBelowHalfTakesTheFastRelease) {
  for (double gain : {0.0, 0.25, 0.4999}) {
    GlueRig rig;
    rig.s.gainL = gain;
    rig.sliders[3] = 10.0;
    runRelease(rig.s, rig.sliders);
    EXPECT_EQ(rig.s.releaseExp, -0.1) << gain;
  }
  GlueRig rig;
  rig.s.gainL = 0.5;
  runRelease(rig.s, rig.sliders);
  EXPECT_EQ(rig.s.releaseExp, -0.001);
}

TEST(GlueRelease, SampleRateZeroGivesACoefficientOfZero) {
  GlueRig rig(0.0);
  runRelease(rig.s, rig.sliders);
  EXPECT_EQ(rig.s.releaseCoef, 0.0);
}

TEST(GlueGain, SilenceTakesTheMaximumBoost) {
  // Trackers as init leaves them: a spread of 0, so the boost limit decides.
  const double limits[][2] = {{0.0, 1.0}, {24.0, 16.0}, {60.0, 1024.0}, {6.0, 2.0}};
  for (const auto& row : limits) {
    GlueRig rig;
    rig.s.maxL = rig.s.minL = rig.s.maxR = rig.s.minR = 1.0;
    rig.s.releaseCoef = 0.9999994858110854;
    rig.s.maxBoostDb = row[0];
    rig.s.chainL = rig.s.chainR = 0.0;
    runGlue(rig.s, rig.sliders);
    EXPECT_DOUBLE_EQ(rig.s.gainL, row[1]) << row[0];
    EXPECT_DOUBLE_EQ(rig.s.gainR, row[1]) << row[0];
    EXPECT_EQ(rig.sliders[9], rig.s.gainL);
    EXPECT_EQ(rig.sliders[10], rig.s.gainR);
  }
}

TEST(GlueGain, LimitFollowsSliderFourFrameByFrame) {
  GlueRig rig;
  rig.s.releaseCoef = 0.9999994858110854;
  rig.s.maxL = rig.s.minL = rig.s.maxR = rig.s.minR = 1.0;
  const double boosts[][2] = {{24.0, 16.0}, {0.0, 1.0}, {0.0, 1.0}, {60.0, 1024.0}, {24.0, 16.0}};
  for (const auto& row : boosts) {
    rig.s.maxBoostDb = row[0];
    rig.s.chainL = rig.s.chainR = 0.0;
    runGlue(rig.s, rig.sliders);
    EXPECT_DOUBLE_EQ(rig.s.gainL, row[1]) << row[0];
  }
}

TEST(GlueGain, LinkedStereoSharesTheSmallerGain) {
  for (double link : {1.0, 0.0}) {
    GlueRig rig;
    rig.s.stereoLink = link;
    rig.s.maxBoostDb = 24.0;
    rig.s.releaseCoef = 0.999;
    rig.s.maxL = rig.s.minL = rig.s.maxR = rig.s.minR = 1.0;
    rig.s.chainL = 0.5;  // a spread of 0.5 on the left
    rig.s.chainR = 0.0;
    runGlue(rig.s, rig.sliders);
    const double left = 1.0 / (0.5 + 0.000001);
    EXPECT_DOUBLE_EQ(rig.s.gainL, left);
    EXPECT_DOUBLE_EQ(rig.s.gainR, link == 1.0 ? left : 16.0);
  }
}

TEST(GlueGain, OutputGainMultipliesLast) {
  for (double outputGain : {0.0, 1.0, 182.0}) {
    GlueRig rig;
    rig.s.maxBoostDb = 0.0;  // gain 1
    rig.s.releaseCoef = 0.999;
    rig.s.maxL = rig.s.maxR = 1.5;
    rig.s.minL = rig.s.minR = 0.5;
    rig.sliders[17] = outputGain;
    rig.s.chainL = rig.s.chainR = 0.25;
    runGlue(rig.s, rig.sliders);
    EXPECT_DOUBLE_EQ(rig.s.chainL, 0.25 * outputGain);
  }
}

TEST(GlueSlack, StrengthDoesNothingWhileSlowAveragingIsOff) {
  double outputs[2];
  const double strengths[2] = {0.0, 1.0};
  for (int i = 0; i < 2; ++i) {
    GlueRig rig;
    rig.s.maxBoostDb = 24.0;
    rig.s.releaseCoef = 0.999;
    rig.s.maxL = rig.s.minL = rig.s.maxR = rig.s.minR = 1.0;
    rig.sliders[15] = strengths[i];
    rig.s.chainL = rig.s.chainR = 0.3;
    runGlue(rig.s, rig.sliders);
    EXPECT_EQ(rig.s.slackL, 1.0);
    EXPECT_EQ(rig.s.mixL, 1.0);
    outputs[i] = rig.s.chainL;
  }
  EXPECT_EQ(outputs[0], outputs[1]);
}

TEST(GlueSlack, ZeroWindowSitsAtTheLowerBound) {
  GlueRig rig;
  rig.s.slackOn = 1.0;
  rig.sliders[7] = 0.0;  // only a chunk can store this
  rig.s.releaseCoef = 0.999;
  for (int i = 0; i < 3; ++i) runGlue(rig.s, rig.sliders);
  EXPECT_EQ(rig.s.slackWindow, 0.0);
  EXPECT_EQ(rig.s.avgSpreadL, 0.0);
  EXPECT_EQ(rig.s.slackL, 0.125);
  EXPECT_EQ(rig.s.slackR, 0.125);
}

}  // namespace
