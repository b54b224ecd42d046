// The stereo mode rows, the toggles and the equaliser rows: radio rows act in
// every frame of a held click, toggles and equaliser rows once per press.
#include <gtest/gtest.h>

#include <vector>

#include "tests/editor_effect/editor_fixture.h"

namespace {

constexpr double kTrackerX = 300, kTrackerY = 210;  // "Asymmetry Tracker"
constexpr double kNoiseX = 300, kNoiseY = 230;      // "Noise Floor -60dB FS peak"
constexpr double kEqDarkX = 250, kEqMidX = 350, kEqBrightX = 420, kEqY = 290;

const Rgba kSelection = rgba(127, 127, 51, 76);

TEST_F(EditorTest, RadioRowsSetTheStereoModeWhileHeld) {
  press(300, 170);  // "Unlink Stereo Channels"
  frame();
  EXPECT_EQ(slider(1), 2);
  EXPECT_EQ(fx->g.clickLatch, 0);  // radio rows leave the latch alone
  slider(1) = 1;
  frame();
  EXPECT_EQ(slider(1), 2);
  move(300, 190);  // dragged onto "Mid/Side Channels"
  frame();
  EXPECT_EQ(slider(1), 3);
  release(300, 190);
  frame();
  const std::vector<Call> mark = at(rects(), 240, 182);
  ASSERT_EQ(mark.size(), 1u);
  EXPECT_EQ(mark[0].color, kSelection);
  EXPECT_EQ(mark[0].right, 461);
  EXPECT_EQ(mark[0].bottom, 199);
}

TEST_F(EditorTest, AToggleActsOncePerPress) {
  press(kTrackerX, kTrackerY);
  frame();
  EXPECT_EQ(slider(5), 1);
  EXPECT_EQ(fx->g.clickLatch, 1);
  frames(20);  // held
  EXPECT_EQ(slider(5), 1);
  release(kTrackerX, kTrackerY);
  frame();
  EXPECT_EQ(fx->g.clickLatch, 0);
  EXPECT_EQ(slider(5), 1);
  press(kTrackerX, kTrackerY);
  frame();
  EXPECT_EQ(slider(5), 0);
}

TEST_F(EditorTest, PressesBetweenTwoFramesAreSeenOnlyAsTheButtonWordIs) {
  // A press and release between two frames is not seen at all.
  frame();
  press(kTrackerX, kTrackerY);
  release(kTrackerX, kTrackerY);
  frame();
  EXPECT_EQ(slider(5), 0);

  // A release and a new press between two frames leave the latch set.
  press(kTrackerX, kTrackerY);
  frame();
  EXPECT_EQ(slider(5), 1);
  release(kTrackerX, kTrackerY);
  press(kTrackerX, kTrackerY);
  frame();
  EXPECT_EQ(slider(5), 1);
}

TEST_F(EditorTest, ALatchedPressDraggedOntoAnotherToggleDoesNotToggleIt) {
  press(kTrackerX, kTrackerY);
  frame();
  move(kNoiseX, kNoiseY);
  frames(3);
  EXPECT_EQ(slider(5), 1);
  EXPECT_EQ(slider(2), 0);
}

TEST_F(EditorTest, APressBegunOutsideAndDraggedOntoAToggleTogglesItOnce) {
  press(600, 450);  // nowhere
  frame();
  move(kNoiseX, kNoiseY);
  frames(5);
  EXPECT_EQ(slider(2), 1);
}

TEST_F(EditorTest, EveryToggleRowSwitchesItsSlider) {
  struct Case {
    double x, y;
    int slider;
  } cases[] = {{300, 202, 5}, {300, 222, 2}, {460, 258, 6}, {240, 262, 14}, {349, 278, 14},
               {351, 262, 40}, {460, 278.5, 40}};
  for (const Case& c : cases) {
    const double before = slider(c.slider);
    click(c.x, c.y);
    EXPECT_EQ(slider(c.slider), 1 - before) << c.x << "," << c.y;
  }
}

TEST_F(EditorTest, BoxEdgesBetweenRowsAndItems) {
  // (350, 270) is in neither Glue nor Loudness; 461 and y = 219.5 .. are outside.
  for (const auto& p : {std::pair<double, double>{350, 270}, {461, 210}, {239, 210},
                        {312, 290}, {387, 290}, {300, 300}, {300, 141.9}}) {
    click(p.first, p.second);
  }
  EXPECT_EQ(slider(14), 0);
  EXPECT_EQ(slider(40), 0);
  EXPECT_EQ(slider(5), 0);
  EXPECT_EQ(slider(8), 0);
  EXPECT_EQ(slider(1), 1);
}

TEST_F(EditorTest, ARightClickOrAModifierChangesNoRow) {
  for (double buttons : {kRight, kShiftLeft, 5.0, 17.0, 64.0}) {
    for (const auto& p : {std::pair<double, double>{300, 170}, {kTrackerX, kTrackerY},
                          {kEqMidX, kEqY}}) {
      click(p.first, p.second, buttons);
    }
  }
  EXPECT_EQ(slider(1), 1);
  EXPECT_EQ(slider(5), 0);
  EXPECT_EQ(slider(8), 0);
}

TEST_F(EditorTest, ASliderOutsideZeroAndOneKeepsItsValue) {
  slider(6) = 0.5;
  click(300, 250);
  EXPECT_EQ(slider(6), 0.5);
  EXPECT_EQ(fx->g.clickLatch, 0);
}

TEST_F(EditorTest, EqualiserRowsSwitchAndRetargetTheAutoEq) {
  click(kEqMidX, kEqY);
  EXPECT_EQ(slider(8), 1);
  EXPECT_EQ(slider(19), 0);
  click(kEqBrightX, kEqY);
  EXPECT_EQ(slider(8), 1);
  EXPECT_EQ(slider(19), 1);
  click(kEqBrightX, kEqY);
  EXPECT_EQ(slider(8), 0);
  EXPECT_EQ(slider(19), 1);
  click(kEqDarkX, kEqY);
  EXPECT_EQ(slider(8), 1);
  EXPECT_EQ(slider(19), 2);
  // The selection follows the sliders in the frame drawn after the click.
  const std::vector<Call> dark = at(rects(), 240, 282);
  ASSERT_EQ(dark.size(), 1u);
  EXPECT_EQ(dark[0].right, 310);
  EXPECT_TRUE(at(rects(), 390, 282).empty());
}

TEST_F(EditorTest, TogglesAndEqualiserRowsShareOneLatch) {
  press(kTrackerX, kTrackerY);
  frame();
  move(kEqMidX, kEqY);
  frame();
  EXPECT_EQ(slider(8), 0);
}

TEST_F(EditorTest, SelectedRowsAreMarked) {
  slider(5) = 1;
  slider(40) = 1;
  slider(8) = 1;
  slider(19) = 0;
  frame();
  for (const auto& box : {std::vector<double>{240, 202, 461, 219}, {351, 262, 461, 279},
                          {315, 282, 385, 299}, {240, 142, 461, 159}}) {
    const std::vector<Call> mark = at(rects(), box[0], box[1]);
    ASSERT_EQ(mark.size(), 1u) << box[0] << "," << box[1];
    EXPECT_EQ(mark[0].right, box[2]);
    EXPECT_EQ(mark[0].bottom, box[3]);
    EXPECT_EQ(mark[0].color, kSelection);
  }
  EXPECT_TRUE(at(rects(), 240, 262).empty());  // Glue is off
}

}  // namespace
