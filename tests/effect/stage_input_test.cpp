// Test tone, input meters, mid/side coding and the stereo ratio, driven
// directly on the chain's state with a clock of the test's own (the HOT lamps:
// lamp_timeline_test.cpp).
#include "effect/stage_input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "effect/effect_state.h"
#include "effect/peak_meter.h"

namespace {

// Checks the input stage one frame at a time: a test writes the two channels into chainL and
// chainR, calls the code under test and reads the results back from the same state or from the
// sliders. Tone and meter tests go through runInputStage with the stopped clock, while the
// mid/side and stereo ratio tests call their own functions, which take no clock.
double fakeNow = 50.0;
double fakeClock() { return fakeNow; }

constexpr double kCeiling = 0.9885140203528962;
constexpr double kToneAmplitude = 0.1767766952966369;

struct InputRig {
  EffectState s{};
  double sliders[128] = {};

  InputRig() {
    fakeNow = 50.0;
    s.sampleRate = 44100.0;
    s.meterDecay = 0.999989716271943;
    s.ceiling = kCeiling;
    s.lampHold = 2.0;
    s.toneAmplitude = kToneAmplitude;
    // 2 pi 997 / 44100 radians per frame. No init runs here, so this must change together with the
    // sample rate.
    s.tonePhaseStep = 0.14204842973374257;
    s.releaseCoef = 0.9999994858110854;
  }

  void frame(double left, double right) {
    s.chainL = left;
    s.chainR = right;
    runInputStage(s, fakeClock);
  }
};

TEST(InputTone, ReplacesBothChannelsStartingAtItsPeak) {
  InputRig rig;
  rig.s.toneOn = 1.0;
  rig.frame(0.7, -0.3);
  EXPECT_EQ(rig.s.chainL, kToneAmplitude);
  EXPECT_EQ(rig.s.chainR, kToneAmplitude);
  EXPECT_EQ(rig.s.tonePhase, 0.14204842973374257);

  double highest = 0.0;
  for (int i = 0; i < 44100; ++i) {
    rig.frame(0.9, 0.9);
    EXPECT_EQ(rig.s.chainL, rig.s.chainR);
    EXPECT_GE(rig.s.tonePhase, 0.0);
    EXPECT_LT(rig.s.tonePhase, 2.0 * 3.141592653589793);
    highest = std::fmax(highest, rig.s.chainL);
  }
  EXPECT_LE(highest, kToneAmplitude);
  // The amplitude is 2^-2.5 and the meter counts 6 dB per halving: 6 x -2.5 = -15. The 0.9 fed in
  // would read about -0.9, so the meters must be taking the tone.
  EXPECT_NEAR(meterReading(rig.s.inPeakL), -15.0, 0.05);
  EXPECT_EQ(rig.s.inPeakR, rig.s.inPeakL);
  EXPECT_EQ(rig.s.inHotL, 0.0);
  EXPECT_EQ(rig.s.inHotR, 0.0);
}

TEST(InputTone, DoesNotAdvanceAtSampleRateZero) {
  InputRig rig;
  rig.s.toneOn = 1.0;
  rig.s.tonePhaseStep = 0.0;  // what init stores for 2 pi 997 / 0
  for (int i = 0; i < 10; ++i) rig.frame(0.0, 0.0);
  EXPECT_EQ(rig.s.tonePhase, 0.0);
  EXPECT_EQ(rig.s.chainL, kToneAmplitude);
}

TEST(InputMeters, SilenceReadsTheFloorAtOnce) {
  InputRig rig;
  rig.frame(0.0, 0.0);
  EXPECT_EQ(meterReading(rig.s.inPeakL), -96.0);
  EXPECT_EQ(meterReading(rig.s.inPeakR), -96.0);
}

TEST(MidSide, SideAmountOfOneGivesLeftAndRightBack) {
  struct Case {
    double sideAmount, left, right;
  };
  // 0 puts the mid signal into both channels; 2 doubles the side.
  const Case cases[] = {{1.0, 0.3, -0.7},
                        {0.0, 0.3 * 0.5 - 0.7 * 0.5, 0.3 * 0.5 - 0.7 * 0.5},
                        {2.0, -0.2 + 2.0 * 0.5, -0.2 - 2.0 * 0.5}};
  for (const Case& c : cases) {
    InputRig rig;
    rig.s.midSide = 1.0;
    rig.sliders[16] = c.sideAmount;
    rig.s.chainL = 0.3;
    rig.s.chainR = -0.7;
    encodeMidSide(rig.s);
    // Mid is (0.3 - 0.7) / 2 and side (0.3 + 0.7) / 2, held in the chain itself. Decoding gives
    // mid plus and minus amount x side: for 2, 0.8 and -1.2.
    EXPECT_DOUBLE_EQ(rig.s.chainL, -0.2);
    EXPECT_DOUBLE_EQ(rig.s.chainR, 0.5);
    decodeMidSide(rig.s, rig.sliders);
    EXPECT_DOUBLE_EQ(rig.s.chainL, c.left) << c.sideAmount;
    EXPECT_DOUBLE_EQ(rig.s.chainR, c.right) << c.sideAmount;
  }
}

TEST(MidSide, LeftAndRightPassWhenTheModeIsNotMidSide) {
  InputRig rig;
  // An amount of 1 would hide a coding round trip; with 3 it would turn the pair into 1.3 and
  // -1.7.
  rig.sliders[16] = 3.0;
  rig.s.chainL = 0.3;
  rig.s.chainR = -0.7;
  encodeMidSide(rig.s);
  decodeMidSide(rig.s, rig.sliders);
  EXPECT_EQ(rig.s.chainL, 0.3);
  EXPECT_EQ(rig.s.chainR, -0.7);
}

TEST(StereoRatio, MonoGoesToTwoAndSilenceStaysAtZero) {
  InputRig silent;
  for (int i = 0; i < 100; ++i) {
    silent.s.chainL = silent.s.chainR = 0.0;
    runStereoRatio(silent.s, silent.sliders);
  }
  EXPECT_EQ(silent.sliders[31], 0.0);
  EXPECT_EQ(silent.sliders[32], 0.0);

  InputRig mono;
  for (int i = 0; i < 1000; ++i) {
    mono.s.chainL = mono.s.chainR = 0.5 * std::sin(i * 0.1);
    runStereoRatio(mono.s, mono.sliders);
  }
  EXPECT_EQ(mono.sliders[29], 0.0);
  EXPECT_EQ(mono.sliders[31], 2.0);
  EXPECT_EQ(mono.sliders[28], mono.s.sumEnv);
  // Towards a ratio of 2 the smoothed value rises by S x (1 + 2 - itself) per
  // frame, S = 0.00000441 at 44100 Hz; the first frame is silent.
  EXPECT_NEAR(mono.sliders[32], 999 * 3 * 0.00000441, 0.0001);
  // Strictly below, because each rise shrinks as the smoothed value grows. The shortfall is about
  // 0.00003, inside the 0.0001 allowed above.
  EXPECT_LT(mono.sliders[32], 999 * 3 * 0.00000441);
}

TEST(StereoRatio, OppositeChannelsGiveZero) {
  InputRig rig;
  for (int i = 0; i < 100; ++i) {
    rig.s.chainL = 0.5;
    rig.s.chainR = -0.5;
    runStereoRatio(rig.s, rig.sliders);
  }
  // The channels cancel in the sum, which gives the same ratio as silence.
  EXPECT_EQ(rig.sliders[31], 0.0);
}

}  // namespace
