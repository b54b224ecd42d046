// The six value bars: drags to the bar's edge positions, right-click defaults,
// the marker before and the number after the click, and the shown conditions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/editor_effect/editor_fixture.h"

namespace {

// Plays the pointer over the bars, runs frames, and compares the sliders with what was drawn. A
// test names a bar by its top y; the box spans x 20 to 220 and is 20 high, and the helpers find
// the marker and number by their offsets from that top. Pointer events reach the sliders only when
// a frame runs, so checks follow a frame. Set-up shows the conditional bars, and the test for
// hidden ones turns them off again.
class ValueBarsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    slider(14) = 1;  // show the glue bars
    slider(1) = 3;   // and the side amount
  }
  // The marker line drawn for the bar whose top is y, if any.
  std::vector<Call> markerOf(double y) {
    std::vector<Call> out;
    for (const Call& l : lines()) {
      // The marker is a vertical line that sticks out 10 above and 10 below the 20-high box.
      if (l.top == y - 10 && l.bottom == y + 30 && l.left == l.right) out.push_back(l);
    }
    return out;
  }
  // The number drawn above the bar whose top is y.
  std::string numberOf(double y) {
    for (const Call& t : texts()) {
      if (t.left == 180 && t.top == y - 20) return t.text;
    }
    // No formatted number reads like this, so a missing one fails with a clear message.
    return "(none)";
  }
};

// Positions map linearly and are then held to the range. Slider 3 is (x - 30) / 20 + 1: x 120
// gives 5.5, while x 20 would give 0.5 and is held at 1. Slider 17 moves in powers of two, with 1
// in the middle and 7.5 doublings to either end.
TEST_F(ValueBarsTest, DraggingSetsTheSliderFromThePointer) {
  struct Case {
    int slider;
    double y;
    double x;
    double value;
  } cases[] = {
      {3, 200, 30, 1},     {3, 200, 210, 10},         {3, 200, 219, 10},   {3, 200, 120, 5.5},
      {3, 200, 20, 1},     {4, 250, 20, 0},           {4, 250, 210, 60},   {4, 250, 120, 30},
      {7, 300, 20, 0.01},  {7, 300, 210, 5},          {15, 350, 120, 0.5}, {15, 350, 219.5, 1},
      {15, 350, 20, 0},    {16, 400, 120, 1.5},       {16, 400, 20, 0},    {16, 400, 219, 3},
      {17, 450, 120, 1},   {17, 450, 20, std::pow(2.0, -7.5)},           {17, 450, 219, std::pow(2.0, 7.5)},
  };
  for (const Case& c : cases) {
    press(c.x, c.y + 10);
    frame();
    EXPECT_DOUBLE_EQ(slider(c.slider), c.value) << c.slider << " at " << c.x;
    release(c.x, c.y + 10);
    frame();
  }
}

TEST_F(ValueBarsTest, TheMarkerShowsTheValueBeforeAndTheNumberAfterTheClick) {
  press(120, 210);
  frame();
  EXPECT_EQ(slider(3), 5.5);
  ASSERT_EQ(markerOf(200).size(), 1u);
  // The inverse of the drag formula: a value of 4 sits at 90, and the new 5.5 at 120 in the next
  // frame.
  EXPECT_EQ(markerOf(200)[0].left, 20 * 4 + 10);  // the default, 4
  EXPECT_EQ(numberOf(200), "5.50");
  frame();
  EXPECT_EQ(markerOf(200)[0].left, 120);
  EXPECT_EQ(markerOf(200)[0].color, rgba(127, 127, 51, 127));
  EXPECT_EQ(markerOf(200)[0].drawMode, 3);
}

TEST_F(ValueBarsTest, NumbersShowTheirScale) {
  frame();
  EXPECT_EQ(numberOf(350), "75");  // glue strength in percent
  EXPECT_EQ(numberOf(300), "0.10");
  EXPECT_EQ(numberOf(400), "0.50");
  press(20, 460);
  frame();
  // The scale counts 6 for each doubling: 7.5 halvings give -45.
  EXPECT_EQ(numberOf(450), "-45.00");
  press(120, 460);
  frame();
  EXPECT_EQ(numberOf(450), "0.00");
}

TEST_F(ValueBarsTest, ARightClickRestoresTheDefault) {
  struct Case {
    int slider;
    double y;
    double value;
  } cases[] = {{3, 200, 4}, {4, 250, 24}, {7, 300, 0.1}, {15, 350, 0.75}, {16, 400, 0.5},
               {17, 450, 1}};
  for (const Case& c : cases) {
    // 0.3 is none of the defaults, so both a restored and an untouched slider can be told apart.
    slider(c.slider) = 0.3;
    click(100, c.y + 5, kRight);
    EXPECT_EQ(slider(c.slider), c.value) << c.slider;
    slider(c.slider) = 0.3;
    click(100, c.y + 5, kRight + 8);  // with shift: nothing
    click(230, c.y + 5, kRight);      // outside the box: nothing
    EXPECT_EQ(slider(c.slider), 0.3) << c.slider;
  }
}

// The drag is not captured: a held button writes only while the pointer is inside the box. From x
// 100 the value stays 4.5 outside, and x 160 gives 7.5 without a new press.
TEST_F(ValueBarsTest, ADragThatLeavesTheBoxKeepsTheLastValue) {
  press(100, 210);
  frame();
  move(150, 225);  // below the box
  frames(3);
  EXPECT_EQ(slider(3), (100 - 30) / 20.0 + 1);
  move(230, 210);  // right of it
  frame();
  EXPECT_EQ(slider(3), (100 - 30) / 20.0 + 1);
  move(160, 210);  // and back in, still held
  frame();
  EXPECT_EQ(slider(3), (160 - 30) / 20.0 + 1);
}

TEST_F(ValueBarsTest, HiddenBarsAreNeitherDrawnNorHitTested) {
  slider(14) = 0;
  slider(1) = 1;
  // Each click lands mid-height in a bar's usual place; slider 14 hides the first two and slider 1
  // the third.
  for (double y : {310, 360, 410}) click(120, y);
  EXPECT_EQ(slider(7), 0.1);
  EXPECT_EQ(slider(15), 0.75);
  EXPECT_EQ(slider(16), 0.5);
  EXPECT_TRUE(textsOf("SHORT - glue - LONG").empty());
  EXPECT_TRUE(textsOf("Glue Strength").empty());
  EXPECT_TRUE(textsOf("LO - Side amp - HI").empty());
  EXPECT_TRUE(markerOf(300).empty());
}

TEST_F(ValueBarsTest, BarsAndLabelsAreDrawnInTheirColours) {
  frame();
  const std::vector<Call> ground = at(rects(), 20, 450);
  ASSERT_EQ(ground.size(), 1u);
  EXPECT_EQ(ground[0].right, 220);
  EXPECT_EQ(ground[0].bottom, 470);
  EXPECT_EQ(ground[0].color, rgba(178, 127, 76, 51));
  EXPECT_EQ(at(rects(), 20, 200)[0].color, rgba(127, 127, 127, 51));
  const std::vector<Call> label = textsOf("MASTER OUTPUT GAIN");
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(label[0].left, 40);
  // The label starts 1 below the bar's top and 20 in from its left edge.
  EXPECT_EQ(label[0].top, 451);
  EXPECT_EQ(label[0].color, rgba(204, 204, 127, 51));
}

TEST_F(ValueBarsTest, AnOutputGainOfZeroHasNoMarkerAndShowsMinusInfinity) {
  slider(17) = 0;
  frame();
  EXPECT_TRUE(markerOf(450).empty());
  EXPECT_EQ(numberOf(450), "-inf");
  // A click still works from zero, since the new value comes from the pointer alone.
  press(120, 460);
  frame();
  EXPECT_EQ(slider(17), 1);
}

}  // namespace
