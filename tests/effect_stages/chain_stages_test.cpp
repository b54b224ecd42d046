// The tracker and AutoEQ inside the whole frame, driven through the plug-in's
// ABI as a host drives it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/effect/chain_host.h"
#include "tests/effect_stages/stage_fixture.h"

namespace {

// Zero-based script parameter numbers, one below the slider numbers.
constexpr int kTrackerParameter = 4;  // slider 5
constexpr int kAutoEqParameter = 7;   // slider 8

TEST(ChainTracker, FreshInstanceGivesSilenceFirstThenTheInput8192FramesLate) {
  ChainHost host;
  host.setParameter(kTrackerParameter, 1.0f);
  const int frames = 8192 + 4096;
  const int impulseAt = 100;
  std::vector<float> l(frames), r(frames);
  TestNoise noise(1);
  // Right is the exact negative of left, so the two asymmetries cancel and the angle stays at 0,
  // where the stage only delays. The noise stays within 0.01, so the 0.5 impulse is sure to be the
  // loudest frame, at 100 + 8192 = 8292.
  for (int f = 0; f < 4096; ++f) {
    l[f] = static_cast<float>(0.01 * noise.next());
    r[f] = -l[f];
  }
  l[impulseAt] = 0.5f;
  r[impulseAt] = -0.5f;
  host.process(l, r);

  // Only the first 4096 frames are required to be exactly 0.
  for (int f = 0; f < 4096; ++f) {
    ASSERT_EQ(l[f], 0.0f) << f;
    ASSERT_EQ(r[f], 0.0f) << f;
  }
  int loudest = 0;
  for (int f = 0; f < frames; ++f) {
    if (std::fabs(l[f]) > std::fabs(l[loudest])) loudest = f;
  }
  EXPECT_EQ(loudest, impulseAt + 8192);
  EXPECT_EQ(host.script().s.tracker.asymmetryAngle, 0.0);
}

TEST(ChainTracker, SliderElevenShowsTheAngle) {
  ChainHost host;
  host.setParameter(kTrackerParameter, 1.0f);
  host.processBlock(16);
  TKelvoEffect& fx = host.script();
  fx.s.tracker.asymmetryAngle = 90.0;
  fx.s.tracker.activityL = 20.0;  // no relaxation
  host.processBlock(1);
  // The slider carries the angle divided by 180, so 90 degrees reads 0.5.
  EXPECT_DOUBLE_EQ(fx.sliderValues[11], 0.5);

  host.setParameter(kTrackerParameter, 0.0f);
  host.processBlock(1);
  EXPECT_EQ(fx.s.tracker.asymmetryAngle, 0.0);
  EXPECT_EQ(fx.sliderValues[11], 0.0);
}

TEST(ChainAutoEq, FramesSetTheMeterDecayAndOnlyTheSwitchAppliesTheGains) {
  ChainHost host;
  TKelvoEffect& fx = host.script();
  EXPECT_EQ(fx.s.eq.eqHighSplit.cutoff, 1400.0);
  EXPECT_EQ(fx.s.eq.eqLowSplit.cutoff, 130.0);
  host.processBlock(1);
  EXPECT_NEAR(fx.s.meterDecay, std::exp(-0.1 / 1944.81), 1e-15);

  std::vector<float> l(2048), r(2048);
  TestNoise noise(2);
  for (size_t i = 0; i < l.size(); ++i) {
    l[i] = static_cast<float>(0.3 * noise.next());
    r[i] = static_cast<float>(0.3 * noise.next());
  }
  // The host processes in place, so each run gets its own copy of the same input.
  std::vector<float> offL = l, offR = r, onL = l, onR = r;
  host.process(offL, offR);
  EXPECT_NE(fx.s.eq.eqMidGainLinked, 0.0);  // analysed while off

  // A second instance starts from fresh state and also runs one frame first, so the two runs
  // differ only in the switch.
  ChainHost other;
  other.setParameter(kAutoEqParameter, 1.0f);
  other.processBlock(1);
  other.process(onL, onR);
  double difference = 0.0;
  // Over 2048 frames a sum above 1.0 needs a mean difference of about 0.0005 per sample, far
  // beyond rounding noise.
  for (size_t i = 0; i < l.size(); ++i) difference += std::fabs(onL[i] - offL[i]);
  EXPECT_GT(difference, 1.0);
}

}  // namespace
