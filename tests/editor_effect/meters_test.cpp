// The LIVE / OFFLINE display, the meters' veils and the lamps.
#include <gtest/gtest.h>

#include <vector>

#include "tests/editor_effect/editor_fixture.h"

namespace {

TEST_F(EditorTest, LatencyLightsOfflineAndDrawsTheDarkLiveOnTop) {
  fx->s.latencySamples = 8192;
  frame();
  std::vector<int> shown;
  for (const Call& b : blits()) {
    if (b.image >= 1 && b.image <= 4) shown.push_back(b.image);
  }
  // The list keeps drawing order, so image 3 comes after 2 and lies on top; a fresh instance gives
  // 1, then 4.
  EXPECT_EQ(shown, (std::vector<int>{2, 3}));
  EXPECT_EQ(at(blits(), 65, 100)[0].image, 2);
  EXPECT_EQ(at(blits(), 65, 70)[0].image, 3);
}

// The veil over each segment, top, middle and bottom, for one level.
std::vector<int> veils(const std::vector<Call>& rects, double x) {
  // Looping over y first fixes the order as top, middle, bottom, whatever order they were drawn
  // in. A missing or doubled veil changes the length and fails the comparison.
  std::vector<int> out;
  for (double y : {330, 380, 430}) {
    for (const Call& r : rects) {
      if (r.left == x && r.top == y && r.right == x + 50 && r.bottom == y + 50) {
        out.push_back(r.color.alpha);
      }
    }
  }
  return out;
}

TEST_F(EditorTest, MeterVeilsFadeEachSegmentInOverOneDecibel) {
  // The top veil goes from clear at -6 to opaque at -7, so -6.5 gives half of 255, cut down to
  // 127. At -19.5 and -29.5 the middle and bottom veils are half way.
  struct Case {
    double level;
    std::vector<int> alpha;  // top, middle, bottom
  } cases[] = {
      {-6.5, {127, 0, 0}}, {-96, {255, 255, 255}}, {0, {0, 0, 0}},     {3, {0, 0, 0}},
      {-7, {255, 0, 0}},   {-6, {0, 0, 0}},        {-19.5, {255, 127, 0}}, {-29.5, {255, 255, 127}},
      {-30, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    fx->s.inPeakDbL = c.level;
    // The other two channels are pinned at opposite extremes, so a level reaching the wrong column
    // shows up.
    fx->s.inPeakDbR = -96;
    fx->s.outPeakDbL = 0;
    fx->s.outPeakDbR = c.level;
    frame();
    EXPECT_EQ(veils(rects(), 250), c.alpha) << c.level;
    EXPECT_EQ(veils(rects(), 300), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(veils(rects(), 350), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(veils(rects(), 400), c.alpha) << c.level;
  }
  EXPECT_EQ(at(rects(), 250, 330)[0].color.red, 0);  // black veils
}

TEST_F(EditorTest, LampsAreLitOnlyAtOne) {
  // The value 1.000009 still lights the lamp but 2 does not, so this is a near-equality test, not
  // a threshold.
  struct Case {
    double value;
    bool lit;
  } cases[] = {{1, true}, {1.000009, true}, {0, false}, {0.5, false}, {2, false}};
  for (const Case& c : cases) {
    fx->s.inHotL = c.value;
    fx->s.inHotR = 0;
    fx->s.outClipL = 0;
    fx->s.outClipR = c.value;
    frame();
    EXPECT_EQ(at(blits(), 239, 283)[0].image, c.lit ? 6 : 8) << c.value;
    EXPECT_EQ(at(blits(), 289, 283)[0].image, 8);
    EXPECT_EQ(at(blits(), 338, 283)[0].image, 7);
    EXPECT_EQ(at(blits(), 388, 283)[0].image, c.lit ? 5 : 7) << c.value;
  }
}

}  // namespace
