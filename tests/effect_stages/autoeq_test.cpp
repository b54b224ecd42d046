#include <cmath>

#include "effect/script_pi.h"
#include "stage_fixture.h"

namespace {

class AutoEq : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    setRate(44100.0);
    s().stereoLink = 1.0;
    fx->autoEqInit();
  }

  AutoEqState& q() { return fx->s.eq; }

  void frame(double l, double r) {
    s().chainL = l;
    s().chainR = r;
    fx->autoEqFrame();
  }

  // Envelopes far above a silent frame's bands: they only decay, all by the
  // same factor, so their ratios (and so the targets) are known exactly.
  void setEnvelopes(double low, double mid, double high) {
    q().envLowL = q().envLowR = low;
    q().envMidL = q().envMidR = mid;
    q().envHighL = q().envHighR = high;
  }
};

}  // namespace

TEST_F(AutoEq, InitSetsTheSplitters) {
  EXPECT_EQ(q().eqHighSplit.cutoff, 1400.0);
  EXPECT_EQ(q().eqLowSplit.cutoff, 130.0);
  const double c = std::exp(-2.0 * kPi * 130.0 / 44100.0);
  EXPECT_DOUBLE_EQ(q().eqLowSplit.c, c);
  EXPECT_DOUBLE_EQ(q().eqLowSplit.a0, 1.0 - c);
  EXPECT_DOUBLE_EQ(q().eqLowSplit.b1, -c);

  setRate(1000.0);
  fx->autoEqInit();
  EXPECT_EQ(q().eqHighSplit.cutoff, 1000.0);
  EXPECT_EQ(q().eqLowSplit.cutoff, 130.0);

  // No rate: every quotient is stored as 0 and both filters pass their input.
  setRate(0.0);
  fx->autoEqInit();
  EXPECT_EQ(q().eqHighSplit.cutoff, 1.0);
  EXPECT_EQ(q().eqLowSplit.cutoff, 0.0);
  for (const OnePoleSet* set : {&q().eqHighSplit, &q().eqLowSplit}) {
    EXPECT_EQ(set->c, 0.0);
    EXPECT_EQ(set->a0, 1.0);
    EXPECT_EQ(set->b1, 0.0);
  }
}

TEST_F(AutoEq, EveryFrameSetsTheMeterDecay) {
  frame(0.0, 0.0);
  EXPECT_NEAR(s().meterDecay, std::exp(-0.1 / 1944.81), 1e-15);
}

TEST_F(AutoEq, SpeedGivesTheSmoothingAndOtherValuesKeepIt) {
  const struct {
    double speed, smoothing;
  } cases[] = {{0.0, 0.00000441}, {1.0, 0.0000441}, {2.0, 0.000441},
               {3.0, 0.000441},   {0.5, 0.000441},  {1.000009, 0.0000441}};
  for (const auto& c : cases) {
    s().autoEqSpeed = c.speed;
    frame(0.0, 0.0);
    EXPECT_NEAR(q().eqSmoothing, c.smoothing, 1e-18) << c.speed;
  }
}

TEST_F(AutoEq, SlopeGivesTheWeightsAndTheTargets) {
  const struct {
    double slope, midWeight, highWeight, midTarget, highTarget;
  } cases[] = {
      // envelopes low 1, mid 0.5, high 0.25
      {0.0, 1.0, 1.0, 2.0, 4.0},
      {1.0, 1.5, 2.0, 3.0, 12.0},
      {2.0, 0.75, 0.5, 1.5, 1.5},
  };
  for (const auto& c : cases) {
    SetUp();
    s().autoEqSlope = c.slope;
    setEnvelopes(1.0, 0.5, 0.25);
    frame(0.0, 0.0);
    EXPECT_EQ(q().eqMidWeight, c.midWeight) << c.slope;
    EXPECT_EQ(q().eqHighWeight, c.highWeight) << c.slope;
    EXPECT_NEAR(q().eqMidTargetL, c.midTarget, 1e-12) << c.slope;
    EXPECT_NEAR(q().eqHighTargetL, c.highTarget, 1e-12) << c.slope;
    EXPECT_NEAR(q().eqMidTargetR, c.midTarget, 1e-12) << c.slope;
    EXPECT_NEAR(q().eqHighTargetR, c.highTarget, 1e-12) << c.slope;
  }
}

TEST_F(AutoEq, SlopeOutsideTheTableFreezesWeightsTargetsAndGains) {
  s().autoEqSlope = 1.0;
  setEnvelopes(1.0, 0.5, 0.25);
  frame(0.0, 0.0);
  const AutoEqState before = q();

  s().autoEqSlope = 3.0;
  setEnvelopes(1.0, 0.1, 0.1);
  frame(0.0, 0.0);
  EXPECT_EQ(q().eqMidWeight, before.eqMidWeight);
  EXPECT_EQ(q().eqHighWeight, before.eqHighWeight);
  EXPECT_EQ(q().eqMidTargetL, before.eqMidTargetL);
  EXPECT_EQ(q().eqHighTargetL, before.eqHighTargetL);
  EXPECT_EQ(q().eqMidGainL, before.eqMidGainL);
  EXPECT_EQ(q().eqHighGainR, before.eqHighGainR);
}

// The mid target is 2 (envelopes low 1, mid 0.5): slow and fast speeds let the
// gain lag by up to 10 below and 2 above; beyond that it takes the target.
TEST_F(AutoEq, GainsFollowWithinTheirBounds) {
  const double slow = 0.00000441, fast = 0.0000441;
  const struct {
    double speed, gain, expected;
  } cases[] = {
      {0.0, 1.5, 1.5 + 0.5 * slow},     {1.0, 1.5, 1.5 + 0.5 * fast},
      {0.0, 3.9, 3.9 - 1.9 * slow},     {0.0, 4.5, 2.0},
      {1.0, -7.9, -7.9 + 9.9 * fast},   {1.0, -9.0, 2.0},
      {2.0, 1.5, 2.0},                  {2.0, 3.9, 2.0},
      {5.0, 1.5, 1.5 + 0.5 * slow},  // smoothing left as init set it
  };
  for (const auto& c : cases) {
    SetUp();
    s().autoEqSpeed = c.speed;
    setEnvelopes(1.0, 0.5, 0.5);
    q().eqMidGainL = q().eqMidGainR = c.gain;
    if (c.speed == 5.0) q().eqSmoothing = slow;
    frame(0.0, 0.0);
    EXPECT_NEAR(q().eqMidGainL, c.expected, 1e-12) << c.speed << " " << c.gain;
    EXPECT_NEAR(q().eqMidGainR, c.expected, 1e-12) << c.speed << " " << c.gain;
  }
}

TEST_F(AutoEq, SilenceOnAFreshInstanceKeepsEverythingAtZero) {
  s().autoEqOn = 1.0;
  for (int f = 0; f < 100; ++f) {
    frame(0.0, 0.0);
    ASSERT_EQ(s().chainL, 0.0);
    ASSERT_EQ(s().chainR, 0.0);
  }
  for (double v : {q().envLowL, q().envMidL, q().envHighR, q().eqMidTargetL, q().eqHighTargetR,
                   q().eqMidGainL, q().eqHighGainR, q().eqMidGainLinked}) {
    EXPECT_EQ(v, 0.0);
  }
}

// With both gains of a channel at 1 the bands add up to the input again.
TEST_F(AutoEq, UnitGainsGiveTheInputBack) {
  for (double link : {0.0, 1.0}) {
    SetUp();
    s().autoEqOn = 1.0;
    s().autoEqSpeed = 2.0;
    s().stereoLink = link;
    setEnvelopes(10.0, 10.0, 10.0);
    TestNoise noise(5);
    for (int f = 0; f < 200; ++f) {
      const double l = 0.01 * noise.next(), r = 0.01 * noise.next();
      frame(l, r);
      ASSERT_NEAR(q().eqMidGainL, 1.0, 1e-12);
      ASSERT_NEAR(s().chainL, l, 1e-15) << link << " " << f;
      ASSERT_NEAR(s().chainR, r, 1e-15) << link << " " << f;
    }
  }
}

TEST_F(AutoEq, OffAnalysesButLeavesTheChain) {
  TestNoise noise(9);
  for (int f = 0; f < 100; ++f) {
    const double l = noise.next(), r = noise.next();
    frame(l, r);
    ASSERT_EQ(s().chainL, l);
    ASSERT_EQ(s().chainR, r);
  }
  EXPECT_GT(q().envMidL, 0.0);
  EXPECT_NE(q().eqMidGainL, 0.0);
  EXPECT_NE(q().eqHighGainR, 0.0);
}

// Per-channel mid gains of 20 and 30: unlinked each channel uses its own,
// linked both use the mean capped at 16.
TEST_F(AutoEq, LinkedGainsAreCappedAtSixteen) {
  for (double link : {0.0, 1.0}) {
    SetUp();
    s().autoEqOn = 1.0;
    s().autoEqSpeed = 2.0;
    s().stereoLink = link;
    q().envLowL = q().envLowR = 3.0;
    q().envMidL = q().envHighL = 0.15;  // mid and high targets 20
    q().envMidR = q().envHighR = 0.1;   // and 30
    frame(0.001, -0.002);
    EXPECT_NEAR(q().eqMidGainL, 20.0, 1e-12);
    EXPECT_NEAR(q().eqMidGainR, 30.0, 1e-12);
    EXPECT_NEAR(q().eqHighGainR, 30.0, 1e-12);
    EXPECT_EQ(q().eqMidGainLinked, 16.0);
    EXPECT_EQ(q().eqHighGainLinked, 16.0);
    const double gainL = link == 1.0 ? 16.0 : 20.0;
    const double gainR = link == 1.0 ? 16.0 : 30.0;
    EXPECT_NEAR(s().chainL, q().eqLowL + gainL * (q().eqMidL + q().eqHighL), 1e-15) << link;
    EXPECT_NEAR(s().chainR, q().eqLowR + gainR * (q().eqMidR + q().eqHighR), 1e-15) << link;
  }
}

// A constant input leaves almost nothing in the mid band once the splitters
// settle: the mid target climbs far above 16 and the slow gain, lagging by
// more than 10, jumps to it; the linked gain stops at 16.
TEST_F(AutoEq, ConstantInputDrivesTheMidGainPastTheCap) {
  s().stereoLink = 0.0;
  for (int f = 0; f < 2 * 44100; ++f) frame(0.5, 0.5);
  EXPECT_NEAR(q().eqLowL, 0.5, 1e-12);
  EXPECT_NEAR(q().eqMidL, 0.0, 1e-12);
  EXPECT_NEAR(q().eqHighL, 0.0, 1e-12);
  EXPECT_GT(q().eqMidTargetL, 50.0);
  EXPECT_GE(q().eqMidGainL, q().eqMidTargetL - 10.0);
  EXPECT_LE(q().eqMidGainL, q().eqMidTargetL + 2.0);
  EXPECT_EQ(q().eqMidGainLinked, 16.0);
}
