// The eight preset buttons: a held left click writes the preset, the matching
// button is marked, the hovered one lit; the boxes are half open.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/editor_effect/editor_fixture.h"

namespace {

struct PresetCase {
  double x, y;  // top left of the button
  std::vector<std::pair<int, double>> values;
};

const PresetCase kPresetCases[] = {
    {19, 4, {{1, 1}, {2, 0}, {3, 3}, {4, 18}, {5, 0}, {6, 0}, {14, 0}, {8, 0}, {19, 2}}},
    {19, 25, {{1, 1}, {2, 0}, {3, 4}, {4, 24}, {5, 0}, {6, 0}, {14, 0}, {8, 0}, {19, 0}}},
    {19, 46, {{1, 1}, {2, 0}, {3, 6}, {4, 12}, {5, 0}, {6, 0}, {14, 0}, {8, 1}, {18, 0}, {19, 0}}},
    {19, 67,
     {{1, 3}, {16, 0.5}, {2, 1}, {3, 10}, {4, 12}, {5, 0}, {6, 0}, {14, 0}, {8, 0}, {19, 0}}},
    {121, 4, {{1, 2}, {2, 1}, {3, 4}, {4, 40}, {5, 0}, {6, 0}, {14, 0}, {8, 1}, {18, 0}, {19, 1}}},
    {121, 25,
     {{1, 3}, {16, 1}, {2, 0}, {3, 4.75}, {4, 30}, {5, 0}, {6, 0}, {14, 0}, {8, 1}, {18, 1},
      {19, 0}}},
    {121, 46, {{1, 1}, {2, 0}, {3, 4.75}, {4, 30}, {5, 0}, {6, 0}, {14, 0}, {8, 0}}},
    {121, 67,
     {{1, 3}, {16, 0.5}, {2, 1}, {3, 6}, {4, 12}, {5, 0}, {6, 0}, {7, 0.5}, {14, 1}, {15, 0.4},
      {8, 1}, {18, 2}, {19, 0}}},
};

const Rgba kMark = rgba(204, 127, 76, 127);
const Rgba kHover = rgba(255, 127, 0, 51);

class PresetsTest : public EditorTest {
 protected:
  // The buttons marked in the last frame, as their top left corners.
  std::vector<std::pair<double, double>> marked() {
    std::vector<std::pair<double, double>> out;
    for (const Call& r : rects()) {
      if (r.color == kMark) {
        EXPECT_EQ(r.right - r.left, 100);
        EXPECT_EQ(r.bottom - r.top, 20);
        out.emplace_back(r.left, r.top);
      }
    }
    return out;
  }
  int hovered() {
    int n = 0;
    for (const Call& r : rects()) n += r.color == kHover ? 1 : 0;
    return n;
  }
};

TEST_F(PresetsTest, AFreshInstanceMarksPopRock) {
  frame();
  using Corner = std::pair<double, double>;
  EXPECT_EQ(marked(), std::vector<Corner>{Corner(19, 25)});
}

TEST_F(PresetsTest, EachPresetWritesItsSlidersAndIsMarkedInTheSameFrame) {
  for (const PresetCase& p : kPresetCases) {
    slider(18) = 1.5;  // values no preset uses, to see which it writes
    slider(19) = 1.5;
    slider(7) = 0.25;
    press(p.x + 50, p.y + 10);
    frame();
    for (const auto& v : p.values) EXPECT_EQ(slider(v.first), v.second) << p.x << "," << p.y;
    // Marked in the frame of the click; buttons drawn before it may still
    // show the former preset, so the next frame is the whole truth.
    using Corner = std::pair<double, double>;
    EXPECT_EQ(marked().back(), Corner(p.x, p.y));
    EXPECT_EQ(hovered(), 1);
    release(p.x + 50, p.y + 10);
    frame();
    EXPECT_EQ(marked(), std::vector<Corner>{Corner(p.x, p.y)});
  }
  // Movie names neither slider 18 nor 19 nor 7; they keep their values.
  slider(18) = 1.5;
  slider(19) = 1.5;
  slider(7) = 0.25;
  press(171, 56);
  frame();
  EXPECT_EQ(slider(18), 1.5);
  EXPECT_EQ(slider(19), 1.5);
  EXPECT_EQ(slider(7), 0.25);
}

TEST_F(PresetsTest, BoxesAreHalfOpenAndLeaveTheGapBetweenTheColumns) {
  struct Case {
    double x, y;
    double slider4;  // 24 unless a preset was written
  } cases[] = {
      {120, 10, 24},  // the left boxes end before 120, the right ones start at 121
      {19, 4, 18},    // Classical's top left corner
      {220, 67, 12},  // drum'n'bass, last column of its box
      {221, 67, 24},
      {50, 23.5, 18}, // the Classical box's last row
      {50, 24, 24},   // and the 21st row is the gap to Pop / Rock
      {50, 88, 24},   // below the last row of buttons
      {18, 30, 24},
  };
  for (const Case& c : cases) {
    slider(4) = 24;
    press(c.x, c.y);
    frame();
    EXPECT_EQ(slider(4), c.slider4) << c.x << "," << c.y;
  }
}

TEST_F(PresetsTest, OnlyAPlainLeftClickWrites) {
  for (double buttons : {kShiftLeft, kRight, 5.0, 64.0, 3.0}) {
    press(50, 10, buttons);  // over Classical
    frame();
    EXPECT_EQ(slider(4), 24) << buttons;
    EXPECT_EQ(hovered(), 1);  // the hover does not care about the buttons
  }
}

TEST_F(PresetsTest, AHeldButtonWritesThePresetInEveryFrame) {
  press(50, 10);  // Classical
  frame();
  EXPECT_EQ(slider(3), 3);
  slider(3) = 7.5;  // a value bar or the host changes it meanwhile
  frame();
  EXPECT_EQ(slider(3), 3);
  release(50, 10);
  slider(3) = 7.5;
  frame();
  EXPECT_EQ(slider(3), 7.5);
}

TEST_F(PresetsTest, AChangedSliderUnmarksThePreset) {
  slider(4) = 23;
  frame();
  EXPECT_TRUE(marked().empty());
  slider(4) = 24.000009;  // equal within the script's tolerance
  frame();
  EXPECT_EQ(marked().size(), 1u);
}

}  // namespace
