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
  // Every decade k of 1 to 9: at -10^(k - 7) through its first tenth, then
  // falling linearly to -10^(k - 6) at its end.
  const ReleaseCase cases[] = {
      {0.5, -0.000001, 1.0},  // put back to 1
      {1.0, -0.000001, 1.0},
      {1.05, -0.000001, 1.05},   {1.5, -0.000005, 1.5},  {1.99, -0.0000099, 1.99},
      {2.05, -0.00001, 2.05},    {2.5, -0.00005, 2.5},
      {3.05, -0.0001, 3.05},     {3.5, -0.0005, 3.5},
      {4.0, -0.001, 4.0},        {4.05, -0.001, 4.05},   {4.5, -0.005, 4.5},
      {5.05, -0.01, 5.05},       {5.5, -0.05, 5.5},
      {6.0, -0.1, 6.0},          {6.05, -0.1, 6.05},     {6.5, -0.5, 6.5},
      {7.05, -1.0, 7.05},        {7.5, -5.0, 7.5},
      {8.05, -10.0, 8.05},       {8.5, -50.0, 8.5},
      {9.05, -100.0, 9.05},      {9.5, -500.0, 9.5},     {9.99, -990.0, 9.99},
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

TEST(GlueRelease, CoefficientFollowsEveryChangeOfItsArgument) {
  // exp(exponent / 1944.81) at 44100 Hz, the nearest doubles to the values
  // worked out with mpmath at 40 digits. The coefficient is kept between
  // frames; each new exponent must still give its own. The gains switch
  // between the fast release and the slider's, as a loud signal holding the
  // gain near 0.5 does, with the slider moved while the fast release ran.
  struct Step {
    double velocity, gain, coefficient;
  };
  const Step steps[] = {
      {4.0, 1.0, 0.9999994858110854},   // -0.001
      {4.0, 1.0, 0.9999994858110854},
      {7.5, 1.0, 0.9974323568155706},   // -5
      {7.5, 1.0, 0.9974323568155706},
      {1.0, 1.0, 0.999999999485811},    // -0.000001
      {10.0, 1.0, 0.5979853361951658},  // -1000
      {4.0, 1.0, 0.9999994858110854},
      {4.0, 0.1, 0.9999485824172547},   // fast: -0.1
      {4.0, 1.0, 0.9999994858110854},
      {4.0, 0.1, 0.9999485824172547},
      {7.5, 0.1, 0.9999485824172547},
      {7.5, 1.0, 0.9974323568155706},
      {8.5, 1.0, 0.9746182215214401},   // -50
  };
  GlueRig rig;
  for (const Step& step : steps) {
    rig.sliders[3] = step.velocity;
    rig.s.gainL = step.gain;
    runRelease(rig.s, rig.sliders);
    EXPECT_DOUBLE_EQ(rig.s.releaseCoef, step.coefficient) << step.velocity << " " << step.gain;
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
