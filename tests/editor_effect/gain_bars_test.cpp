// The bars around the centre line: which value draws which rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/editor_effect/editor_fixture.h"

namespace {

const Rgba kBar = rgba(127, 127, 51, 76);

// The bar drawn in the row at y, if any.
std::vector<Call> barAt(const std::vector<Call>& rects, double y) {
  std::vector<Call> out;
  for (const Call& r : rects) {
    if (r.top == y && r.bottom == y + 19 && r.color == kBar) out.push_back(r);
  }
  return out;
}

TEST_F(EditorTest, GainBarsShowBoostOrReduction) {
  struct Case {
    double gain, gainDb, reductionDb;
    bool drawn;
    double left, right;
  } cases[] = {
      {0, 0, 0, true, 350, 350},      // before any audio: the reduction branch, empty
      {2, 6, 0, true, 350, 380},      // boost, 5 pixels per decibel
      {0.5, 0, 6, true, 320, 350},    // reduction
      {0.1, 0, 30, true, 230, 380},   // the start is capped at 24 decibels, the width is not
      {1, 3, 3, false, 0, 0},         // exactly 0 decibels draws none
      {-1, 3, 3, false, 0, 0},        // a negative gain has no decibels
  };
  for (const Case& c : cases) {
    fx->s.gainL = c.gain;
    fx->s.gainDbL = c.gainDb;
    fx->s.reductionDbL = c.reductionDb;
    fx->s.gainR = 2;
    fx->s.gainDbR = 24;
    frame();
    const std::vector<Call> bar = barAt(rects(), 10);
    ASSERT_EQ(bar.size(), c.drawn ? 1u : 0u) << c.gain;
    if (c.drawn) {
      EXPECT_EQ(bar[0].left, c.left) << c.gain;
      EXPECT_EQ(bar[0].right, c.right) << c.gain;
    }
    ASSERT_EQ(barAt(rects(), 30).size(), 1u);
    EXPECT_EQ(barAt(rects(), 30)[0].right, 470);  // 24 decibels: 120 pixels
  }
}

TEST_F(EditorTest, SkewAngleAndRatioBars) {
  struct Case {
    double skew, angle, ratio;
    double skewLeft, skewRight;
    double angleLeft, angleRight;
    double ratioLeft, ratioRight;  // equal when no bar is drawn
  } cases[] = {
      {-1, 90, 0.5, 237, 350, 350, 425, 296, 352},     // skew capped at 0.75
      {0.5, -180, 1.5, 350, 425, 200, 350, 350, 406},
      {0.9, 45, 0, 350, 462, 350, 387, 240, 352},      // 112.5 floors to 462
      {0, 0, 1, 0, 0, 0, 0, 0, 0},                     // no bars at all
  };
  for (const Case& c : cases) {
    fx->s.skewL = c.skew;
    fx->s.skewR = c.skew;
    fx->s.tracker.asymmetryAngle = c.angle;
    slider(32) = c.ratio;
    frame();
    for (double y : {50.0, 70.0}) {
      const std::vector<Call> bar = barAt(rects(), y);
      ASSERT_EQ(bar.size(), c.skew != 0 ? 1u : 0u);
      if (!bar.empty()) {
        EXPECT_EQ(bar[0].left, c.skewLeft) << c.skew;
        EXPECT_EQ(bar[0].right, c.skewRight) << c.skew;
      }
    }
    const std::vector<Call> angle = barAt(rects(), 90);
    ASSERT_EQ(angle.size(), c.angle != 0 ? 1u : 0u);
    if (!angle.empty()) {
      EXPECT_EQ(angle[0].left, c.angleLeft) << c.angle;
      EXPECT_EQ(angle[0].right, c.angleRight) << c.angle;
    }
    const std::vector<Call> ratio = barAt(rects(), 110);
    ASSERT_EQ(ratio.size(), c.ratio != 1 ? 1u : 0u);
    if (!ratio.empty()) {
      EXPECT_EQ(ratio[0].left, c.ratioLeft) << c.ratio;
      EXPECT_EQ(ratio[0].right, c.ratioRight) << c.ratio;
    }
  }
}

TEST_F(EditorTest, BarCaptionsAndLines) {
  frame();
  const std::vector<Call> left = textsOf("asymmetry -");
  const std::vector<Call> right = textsOf("asymmetry +");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].left, 240);
  EXPECT_EQ(left[0].top, 90);
  EXPECT_EQ(right[0].left, 380);
  EXPECT_EQ(right[0].color, rgba(0, 127, 255, 255));
  const std::vector<Call> all = lines();
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[0].left, 240);  // the top line, the centre line, the lower line
  EXPECT_EQ(all[0].top, 5);
  EXPECT_EQ(all[1].left, 350);
  EXPECT_EQ(all[1].top, 10);
  EXPECT_EQ(all[1].bottom, 130);
  EXPECT_EQ(all[2].top, 135);
  EXPECT_EQ(all[2].color, rgba(0, 127, 255, 204));
}

}  // namespace
