#include <cmath>
#include <vector>

#include "effect/script_pi.h"
#include "stage_fixture.h"

namespace {

constexpr int kDelay = 8192;
constexpr int kHop = 4096;
constexpr double kStepAt44k = 0.00022675736961451248;  // 10 / 44100

class Tracker : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    setRate(44100.0);
    s().trackerOn = 1.0;
    fx->trackerInit();
  }

  TrackerState& t() { return fx->s.tracker; }

  void frame(double l, double r) {
    s().chainL = l;
    s().chainR = r;
    fx->trackerFrame();
  }
};

}  // namespace

TEST_F(Tracker, InitSetsTheConstantsForTheSampleRate) {
  EXPECT_DOUBLE_EQ(t().trackerDecay, 2.2675736961451247e-06);
  EXPECT_DOUBLE_EQ(t().trackerStep, kStepAt44k);
  EXPECT_DOUBLE_EQ(t().activityWindow, 882.0);
  EXPECT_EQ(t().fftOrder, 3.0);
  EXPECT_EQ(t().fftSizeInUse, -1.0);
  EXPECT_EQ(t().windowBase, 0.0);
  EXPECT_EQ(t().bufferA, 16384.0);
  EXPECT_EQ(t().bufferB, 32768.0);

  setRate(0.0);
  fx->trackerInit();
  EXPECT_EQ(t().trackerDecay, 0.0);
  EXPECT_EQ(t().trackerStep, 0.0);
  EXPECT_EQ(t().activityWindow, 0.0);
}

TEST_F(Tracker, FirstFrameBuildsTheWindowWithoutClearingAnything) {
  fx->memoryAt(16384, 0) = 0.25;  // left behind in a buffer
  frame(0.0, 0.0);
  EXPECT_EQ(t().fftSize, 8192.0);
  EXPECT_EQ(t().fftSizeInUse, 8192.0);
  EXPECT_DOUBLE_EQ(t().windowStep, 2.0 * kPi / 8192.0);
  EXPECT_EQ(fx->memoryAt(16384, 0), 0.0);  // overwritten by the frame's own write, w1 x 0
  EXPECT_NEAR(fx->memoryAt(0, 0), 0.0, 1e-16);
  EXPECT_DOUBLE_EQ(fx->memoryAt(2048, 0), 0.42 + 0.08 * std::cos(kPi));  // cos(pi / 2) = 0
  EXPECT_NEAR(fx->memoryAt(4095, 0), 1.0, 1e-5);
  EXPECT_EQ(fx->memoryAt(4096, 0), 0.0);  // only the rising half
  EXPECT_EQ(t().fillPos, 2.0);
}

// With the right channel the negative of the left, the two asymmetries cancel
// and the angle stays at 0 whatever the signal: the stage is a pure delay.
TEST_F(Tracker, AtAngleZeroDelaysByExactly8192FramesAfterSilentStart) {
  TestNoise noise(7);
  const int frames = kDelay + 3 * kHop + 123;
  std::vector<double> in(frames), outL(frames), outR(frames);
  for (int f = 0; f < frames; ++f) {
    in[f] = 0.8 * noise.next();
    frame(in[f], -in[f]);
    outL[f] = s().chainL;
    outR[f] = s().chainR;
    ASSERT_EQ(t().asymmetryAngle, 0.0) << f;
    ASSERT_EQ(fx->sliderValues[11], 0.0) << f;
  }
  for (int f = 0; f < kHop; ++f) {
    ASSERT_EQ(outL[f], 0.0) << f;
    ASSERT_EQ(outR[f], 0.0) << f;
  }
  for (int f = kHop; f < kDelay; ++f) {
    ASSERT_NEAR(outL[f], 0.0, 1e-13) << f;
    ASSERT_NEAR(outR[f], 0.0, 1e-13) << f;
  }
  for (int f = kDelay; f < frames; ++f) {
    ASSERT_NEAR(outL[f], in[f - kDelay], 1e-12) << f;
    ASSERT_NEAR(outR[f], -in[f - kDelay], 1e-12) << f;
  }
}

// Held at 90 degrees, positive frequencies turn by -90 and negative ones by
// +90: a cosine on the left comes out as the sine, still 8192 frames late,
// once both blocks that make an output frame are whole windowed blocks (the
// first one after the start holds only a falling half and rings when turned).
TEST_F(Tracker, TurnsPositiveFrequenciesByMinusTheAngle) {
  const double w = 2.0 * kPi * 64.0 / 8192.0;
  const int frames = kDelay + 2 * kHop;
  for (int f = 0; f < frames; ++f) {
    t().asymmetryAngle = 90.0;
    frame(0.5 * std::cos(w * f), 0.0);
    if (f < kDelay + kHop) continue;
    ASSERT_NEAR(s().chainL, 0.5 * std::sin(w * (f - kDelay)), 1e-5) << f;
    ASSERT_NEAR(s().chainR, 0.0, 1e-5) << f;
  }
  EXPECT_NEAR(t().rotCos, 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(t().rotSin, -1.0);
}

// One frame of silence from a prepared state: the angle's step, wrap and
// relaxation.
struct AngleCase {
  const char* what;
  double angle, posPeakL, negPeakR, activityL;
  double expected;
};

TEST_F(Tracker, SteersWrapsAndRelaxesTheAngle) {
  const double decay = 0.1 / 44100.0;
  const double up = (0.5 - decay) * 0.5;  // asymL after the frame's decay
  const AngleCase cases[] = {
      {"positive asymmetry, active", 10.0, 0.5, 0.0, 20.0, 10.0 + (0.01 * up + kStepAt44k)},
      {"negative asymmetry, active", 10.0, 0.0, -0.5, 20.0, 10.0 - (0.01 * up + kStepAt44k)},
      {"positive asymmetry, quiet: relaxes once", 10.0, 0.5, 0.0, 0.0, 10.0 + 0.01 * up},
      {"wraps above 180", 179.9999, 0.5, 0.0, 20.0, -180.0},
      {"wraps below -180", -179.9999, 0.0, -0.5, 20.0, 180.0},
      {"balanced, active: holds", 10.0, 0.0, 0.0, 20.0, 10.0},
      {"balanced, quiet: towards 0", 10.0, 0.0, 0.0, 10.0, 10.0 - kStepAt44k},
      {"balanced, quiet, negative", -10.0, 0.0, 0.0, 0.0, -10.0 + kStepAt44k},
      {"small angle steps across 0 and back", 0.5 * kStepAt44k, 0.0, 0.0, 0.0, 0.5 * kStepAt44k},
  };
  for (const AngleCase& c : cases) {
    SetUp();
    frame(0.0, 0.0);  // builds the window; output stays 0
    t().asymmetryAngle = c.angle;
    t().posPeakL = c.posPeakL;
    t().negPeakR = c.negPeakR;
    t().activityL = c.activityL;
    frame(0.0, 0.0);
    EXPECT_NEAR(t().asymmetryAngle, c.expected, 1e-12) << c.what;
    EXPECT_EQ(fx->sliderValues[11], t().asymmetryAngle / 180.0) << c.what;
  }
}

TEST_F(Tracker, PeakEnvelopesDecayTenThousandTimesFasterAboveTwo) {
  frame(0.0, 0.0);
  t().posPeakL = 2.5;
  t().negPeakR = -1.0;
  frame(0.0, 0.0);
  EXPECT_DOUBLE_EQ(t().trackerDecay, 1000.0 / 44100.0);
  EXPECT_DOUBLE_EQ(t().posPeakL, 2.5 - 1000.0 / 44100.0);
  EXPECT_DOUBLE_EQ(t().negPeakR, -1.0 + 1000.0 / 44100.0);

  t().posPeakL = 2.0;  // not above 2
  frame(0.0, 0.0);
  EXPECT_DOUBLE_EQ(t().trackerDecay, 0.1 / 44100.0);

  t().posPeakL = 0.0;  // envelopes stay on their own side of 0
  t().negPeakR = 0.0;
  frame(0.0, 0.0);
  EXPECT_EQ(t().posPeakL, 0.0);
  EXPECT_EQ(t().negPeakR, 0.0);
}

TEST_F(Tracker, ActivityIsTakenOncePerWindow) {
  frame(0.0, 0.0);
  t().posPeakL = 0.5;
  t().negPeakL = -0.25;
  t().activityMaxR = 1500.0;   // held at 1000 before it widens
  t().activityMinR = -1500.0;
  frame(0.0, 0.0);
  EXPECT_EQ(t().activityCount, 2.0);
  EXPECT_NEAR(t().activityMaxL, 500.0, 0.01);
  EXPECT_NEAR(t().activityMinL, -250.0, 0.01);
  EXPECT_EQ(t().activityMaxR, 1000.0);
  EXPECT_EQ(t().activityMinR, -1000.0);

  t().activityCount = 882.0;
  t().activityMaxL = 0.5;
  t().activityMinL = -0.25;
  t().activityMaxR = 1000.0;
  t().activityMinR = -1000.0;
  frame(0.0, 0.0);
  EXPECT_EQ(t().activityL, 250.0);  // ceil(|(0.5 - 0.25) x 1000|)
  EXPECT_EQ(t().activityR, 0.0);
  EXPECT_EQ(t().activityCount, 0.0);
  EXPECT_EQ(t().activityMaxL, 0.0);
  EXPECT_EQ(t().activityMinL, 0.0);
  EXPECT_EQ(t().activityMaxR, 0.0);
  EXPECT_EQ(t().activityMinR, 0.0);
}

TEST_F(Tracker, OffZeroesTheAngleAndKeepsTheRestForLater) {
  TestNoise noise(3);
  for (int f = 0; f < 100; ++f) frame(noise.next(), noise.next());
  t().asymmetryAngle = 45.0;
  const double filled = t().fillPos;

  s().trackerOn = 0.999995;  // within the tolerance: still on
  frame(0.0, 0.0);
  EXPECT_EQ(t().fillPos, filled + 2.0);

  s().trackerOn = 0.0;
  const double kept = t().fillPos;
  frame(0.3, -0.2);
  EXPECT_EQ(s().chainL, 0.3);
  EXPECT_EQ(s().chainR, -0.2);
  EXPECT_EQ(t().asymmetryAngle, 0.0);
  EXPECT_EQ(fx->sliderValues[11], 0.0);
  EXPECT_EQ(t().fillPos, kept);

  s().trackerOn = 1.0;
  frame(0.0, 0.0);
  EXPECT_EQ(t().fillPos, kept + 2.0);
  EXPECT_EQ(t().fftSizeInUse, 8192.0);
}

// A resume puts the buffers back and rebuilds the window, but clears nothing:
// the first frames after it carry what the buffers held.
TEST_F(Tracker, AfterAResumeTheBuffersStillHoldTheirSignal) {
  TestNoise noise(11);
  for (int f = 0; f < kDelay + kHop + 1000; ++f) frame(noise.next(), noise.next());
  ASSERT_EQ(t().bufferA, 32768.0);  // three blocks: the roles are swapped
  fx->trackerInit();
  frame(0.0, 0.0);
  EXPECT_EQ(t().bufferA, 16384.0);
  EXPECT_EQ(t().fillPos, 2.0);
  EXPECT_NE(s().chainL, 0.0);
  EXPECT_NE(s().chainR, 0.0);
}

TEST_F(Tracker, SampleRateZeroHoldsTheAngle) {
  setRate(0.0);
  fx->trackerInit();
  frame(0.0, 0.0);
  t().asymmetryAngle = 30.0;
  t().posPeakL = 0.5;
  frame(0.0, 0.0);
  EXPECT_EQ(t().asymmetryAngle, 30.0);
  EXPECT_EQ(t().trackerDecay, 0.0);
  EXPECT_EQ(t().asymStep, 0.0);
}
