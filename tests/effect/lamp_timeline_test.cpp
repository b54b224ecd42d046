// The input stage's HOT lamps and the output stage's CLIP lamps light, hold
// and go dark by one rule; one timeline of calendar seconds and samples runs
// through both, with a clock of the test's own.
#include <gtest/gtest.h>

#include "effect/effect_state.h"
#include "effect/stage_input.h"
#include "effect/stage_output.h"

namespace {

double fakeNow = 0.0;
double fakeClock() { return fakeNow; }

constexpr double kCeiling = 0.9885140203528962;

void inputFrame(EffectState& s, double left, double right) {
  s.chainL = left;
  s.chainR = right;
  runInputStage(s, fakeClock);
}

// A fresh DC blocker passes its sample unchanged, so with the blocker reset
// before each frame the lamps see the sample as given.
void outputFrame(EffectState& s, double left, double right) {
  s.dcInL = s.dcInR = s.dcOutL = s.dcOutR = 0.0;
  s.chainL = left;
  s.chainR = right;
  runOutputStage(s, fakeClock);
}

struct LampStage {
  const char* name;
  void (*frame)(EffectState&, double, double);
  double EffectState::*lampL;
  double EffectState::*lampR;
  double EffectState::*untilL;
  double EffectState::*untilR;
};

const LampStage kStages[] = {
    {"HOT", inputFrame, &EffectState::inHotL, &EffectState::inHotR, &EffectState::inHotUntilL,
     &EffectState::inHotUntilR},
    {"CLIP", outputFrame, &EffectState::outClipL, &EffectState::outClipR,
     &EffectState::outClipUntilL, &EffectState::outClipUntilR},
};

TEST(Lamps, LightAboveTheCeilingHoldTwoSecondsAndGoDarkWhenTheClockIsSetBackPastTheHold) {
  struct Step {
    double now, left, right;
    double lampL, lampR, untilL, untilR;  // after the frame
  };
  // The hold is 2 s. A clock set back puts the until-time further ahead than
  // a loud sample can: by more than the hold, the lamp goes dark at once.
  const Step steps[] = {
      {50, kCeiling, -kCeiling, 0, 0, 0, 0},  // exactly the ceiling lights neither
      {50, 0.5, -0.99, 0, 1, 0, 52},
      {51, 0.0, 1.5, 0, 1, 0, 53},  // a further loud sample moves the hold on
      {53, 0.0, 0.0, 0, 1, 0, 53},  // lit through its until-second
      {54, 0.0, 0.0, 0, 0, 0, 53},
      {60, 1.2, -1.2, 1, 1, 62, 62},
      {62, 0.0, 0.0, 1, 1, 62, 62},
      {61, 0.0, 0.0, 1, 1, 62, 62},  // set back by 1 s: held
      {60, 0.0, 0.0, 1, 1, 62, 62},  // to the second it was lit in, the hold away: held
      {59, 0.0, 0.0, 0, 0, 62, 62},  // 3 s from the until-time: dark
      {70, 1.2, 0.0, 1, 0, 72, 62},
      {71, 0.0, 1.2, 1, 1, 72, 73},
      {70, 0.0, 0.0, 1, 0, 72, 73},  // 2 s from the left's until-time, 3 s from the right's
      {72, 1.2, 0.0, 1, 0, 74, 73},
      {70, 0.0, 0.0, 0, 0, 74, 73},  // twice the hold
      {100, 1.2, 1.2, 1, 1, 102, 102},
      {20, 0.0, 0.0, 0, 0, 102, 102},  // far back: dark at once, not at 103
      {20, 0.0, -1.0, 0, 1, 102, 22},  // and the lamps light and hold as before
      {22, 0.0, 0.0, 0, 1, 102, 22},
      {23, 0.0, 0.0, 0, 0, 102, 22},
  };
  for (const LampStage& stage : kStages) {
    EffectState s{};
    s.sampleRate = 44100.0;
    s.meterDecay = 1.0;
    s.ceiling = kCeiling;
    s.lampHold = 2.0;
    for (const Step& step : steps) {
      fakeNow = step.now;
      stage.frame(s, step.left, step.right);
      const auto at = [&] { return testing::Message() << stage.name << " at " << step.now; };
      EXPECT_EQ(s.*stage.lampL, step.lampL) << at();
      EXPECT_EQ(s.*stage.lampR, step.lampR) << at();
      EXPECT_EQ(s.*stage.untilL, step.untilL) << at();
      EXPECT_EQ(s.*stage.untilR, step.untilR) << at();
    }
  }
}

}  // namespace
