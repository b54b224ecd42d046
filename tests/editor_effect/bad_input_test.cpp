// Values no host should send and a chunk may still carry, and mouse events far
// outside the editor: the editor draws, and changes nothing it should not.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/editor_effect/editor_fixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST_F(EditorTest, SliderValuesOutsideEveryRangeStillDraw) {
  const double values[] = {kNaN, kInf, -kInf, 0, -1e300, 1e300, 1e-320, -3};
  for (double v : values) {
    for (int n = 1; n <= 64; ++n) slider(n) = v;
    frame();
    // Markers only where they have a place, and every number fits its buffer.
    for (const Call& l : lines()) {
      EXPECT_TRUE(std::isfinite(l.left) && std::isfinite(l.right)) << v;
    }
    for (const Call& t : texts()) EXPECT_LE(t.text.size(), 255u);
    EXPECT_FALSE(blits().empty());
  }
}

TEST_F(EditorTest, MouseEventsFarOutsideChangeNothing) {
  double before[128];
  for (int n = 0; n < 128; ++n) before[n] = slider(n);
  const double positions[] = {-1, -1e9, 701, 1e9, 1e308, -kInf, kInf, kNaN};
  for (double x : positions) {
    for (double y : positions) {
      for (double buttons : {kLeft, kRight}) {
        click(x, y, buttons);
      }
    }
  }
  for (int n = 0; n < 128; ++n) EXPECT_EQ(slider(n), before[n]) << n;
  EXPECT_EQ(fx->g.clickLatch, 0);
}

TEST_F(EditorTest, ANaNPointerCountsAsTheTopLeftCorner) {
  press(kNaN, kNaN);
  frame();
  EXPECT_EQ(fx->g.frameMouseX, 0);
  EXPECT_EQ(fx->g.frameMouseY, 0);
}

TEST_F(EditorTest, GarbageButtonWordsClickNothing) {
  for (double buttons : {kNaN, kInf, -1.0, 1.5, 1e300, 255.0}) {
    click(50, 10, buttons);   // Classical
    click(300, 210, buttons); // tracker toggle
    click(120, 210, buttons); // velocity bar
  }
  EXPECT_EQ(slider(4), 24);
  EXPECT_EQ(slider(5), 0);
  EXPECT_EQ(slider(3), 4);
}

TEST_F(EditorTest, ProcessingValuesOutsideTheirRangesStillDraw) {
  EffectState& s = fx->s;
  for (double v : {kNaN, kInf, -kInf, -1e300, 1e300}) {
    s.latencySamples = s.inPeakDbL = s.outPeakDbR = s.inHotL = s.outClipR = v;
    s.gainL = s.gainDbL = s.reductionDbL = s.skewL = s.tracker.asymmetryAngle = v;
    s.autoEqOn = 1;
    s.autoEqSpeed = v;
    s.stereoLink = 0;
    s.eq.eqMidGainL = s.eq.eqHighGainL = v;
    frame();
    EXPECT_FALSE(blits().empty());
  }
}

}  // namespace
