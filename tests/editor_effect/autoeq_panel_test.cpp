// The AutoEQ panel: speed buttons and the gain curve while the AutoEQ runs,
// the "off" image over the guide lines while it does not.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "tests/editor_effect/editor_fixture.h"

namespace {

using ImageAt = std::tuple<int, double, double>;

// Starts each test with the AutoEQ on and both linked gains at 1, which gives a flat curve at y =
// 250. The helpers pick the panel's own calls out of what was recorded and keep their drawing
// order, so the tests compare order as well as position.
class AutoEqPanelTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    fx->s.autoEqOn = 1;
    fx->s.eq.eqMidGainLinked = 1;
    fx->s.eq.eqHighGainLinked = 1;
  }
  std::vector<ImageAt> speedImages() {
    std::vector<ImageAt> out;
    for (const Call& b : blits()) {
      // 17 is the off image; 18 to 23 are the three buttons, an unlit and a lit image for each.
      if (b.image >= 17 && b.image <= 23) out.emplace_back(b.image, b.left, b.top);
    }
    return out;
  }
  // The curve's segments: from the panel's origin, and on from x = 580.
  std::vector<Call> curves() {
    std::vector<Call> out;
    for (const Call& l : lines()) {
      // Guide lines also start at x = 480, but at y = 230 or 270, so the first segment needs its y
      // checked. The second starts wherever the mid gain left the first, so any y counts.
      if ((l.left == 480 && l.top == 250) || l.left == 580) out.push_back(l);
    }
    return out;
  }
};

TEST_F(AutoEqPanelTest, ASpeedClickShowsAtOnce) {
  fx->s.autoEqSpeed = 0;
  press(545, 250);
  frame();
  EXPECT_EQ(fx->s.autoEqSpeed, 1);
  EXPECT_EQ(slider(18), 1);
  EXPECT_EQ(speedImages(),
            (std::vector<ImageAt>{{18, 400, 203}, {21, 470, 203}, {22, 550, 203}}));

  // The order matters: the last three clicks miss and must leave the 2 set before them. They probe
  // the edges: x = 470 and y = 230 are inside, 469, 229 and 270 outside.
  struct Case {
    double x, y;
    double speed;
  } cases[] = {{470, 230, 0}, {539.9, 269.9, 0}, {540, 250, 1}, {599, 250, 1},
               {600, 250, 2}, {699, 231, 2},     {700, 250, 2}, {469, 250, 2},
               {500, 229, 2}, {500, 270, 2}};
  for (const Case& c : cases) {
    click(c.x, c.y);
    EXPECT_EQ(slider(18), c.speed) << c.x << "," << c.y;
    EXPECT_EQ(fx->s.autoEqSpeed, c.speed);
  }
  // A left click at this spot would choose speed 0.
  click(500, 250, kRight);
  EXPECT_EQ(slider(18), 2) << "a right click is no click";
}

TEST_F(AutoEqPanelTest, EachSpeedLightsItsImage) {
  // Button k shows image 18 + 2k, or 19 + 2k when lit: speed 1 gives 18, 21, 22.
  const std::vector<ImageAt> expected[3] = {
      {{19, 400, 203}, {20, 470, 203}, {22, 550, 203}},
      {{18, 400, 203}, {21, 470, 203}, {22, 550, 203}},
      {{18, 400, 203}, {20, 470, 203}, {23, 550, 203}},
  };
  for (int speed = 0; speed < 3; ++speed) {
    fx->s.autoEqSpeed = speed;
    frame();
    EXPECT_EQ(speedImages(), expected[speed]);
  }
  // A speed between two settings matches no button, so none is drawn, not even unlit.
  fx->s.autoEqSpeed = 1.5;
  frame();
  EXPECT_TRUE(speedImages().empty());
}

TEST_F(AutoEqPanelTest, LinkedStereoDrawsOneGreenCurve) {
  fx->s.stereoLink = 1;
  frame();
  const std::vector<Call> c = curves();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(std::make_tuple(c[0].left, c[0].top, c[0].right, c[0].bottom),
            std::make_tuple(480.0, 250.0, 580.0, 250.0));
  EXPECT_EQ(std::make_tuple(c[1].left, c[1].top, c[1].right, c[1].bottom),
            std::make_tuple(580.0, 250.0, 680.0, 250.0));
  EXPECT_EQ(c[0].color, rgba(0, 255, 0, 255));
}

TEST_F(AutoEqPanelTest, UnlinkedStereoDrawsTheLeftCurveThenTheRight) {
  fx->s.stereoLink = 0;
  fx->s.eq.eqMidGainL = 1.5;
  fx->s.eq.eqHighGainL = 0.8;
  fx->s.eq.eqMidGainR = 0.5;
  fx->s.eq.eqHighGainR = 1.25;
  frame();
  const std::vector<Call> c = curves();
  ASSERT_EQ(c.size(), 4u);
  // A gain g moves the curve by 100 * (g - 1), upwards being a smaller y: 250 - 50 = 200.
  EXPECT_EQ(c[0].bottom, 200);  // 50 up for a mid gain of 1.5
  // Continues from 200, not from 250; 0.8 has no exact binary form, hence the tolerance.
  EXPECT_NEAR(c[1].bottom, 220, 1e-9);  // then 20 down for a high gain of 0.8
  EXPECT_EQ(c[0].color, rgba(255, 255, 255, 204));
  // The right channel starts again from 250: down 50 to 300, then up 25 to 275.
  EXPECT_EQ(c[2].bottom, 300);
  EXPECT_EQ(c[3].bottom, 275);
  EXPECT_EQ(c[3].color, rgba(255, 0, 0, 255));
}

TEST_F(AutoEqPanelTest, GuideLinesAreDrawnAlwaysAndTheOffImageOverThem) {
  fx->s.autoEqOn = 0;
  // On the speed 1 button, which would set the slider to 1 if the panel were on.
  press(545, 250);
  frame();
  EXPECT_EQ(slider(18), 0);  // no speed buttons while off
  EXPECT_EQ(speedImages(), (std::vector<ImageAt>{{17, 480, 200}}));
  EXPECT_TRUE(curves().empty());
  int guides = 0;
  for (const Call& l : lines()) guides += l.left == 480 && (l.top == 230 || l.top == 270);
  EXPECT_EQ(guides, 6);
  // The off image follows the guide lines.
  size_t lastGuide = 0, offImage = 0;
  // The order between lines and images shows only in the full list of calls.
  const std::vector<Call> all = calls();
  for (size_t i = 0; i < all.size(); ++i) {
    const Call& c = all[i];
    // No curve is drawn while off, as checked above, so a line from x = 480 is a guide line.
    if (c.op == Op::kLine && c.left == 480) lastGuide = i;
    if (c.op == Op::kBlit && c.image == 17) offImage = i;
  }
  EXPECT_GT(offImage, lastGuide);
  const std::vector<Call> g = at(lines(), 480, 230);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(std::make_tuple(g[0].right, g[0].bottom, g[0].color.blue), std::make_tuple(580.0, 20.0, 255));
  EXPECT_EQ(std::make_tuple(g[1].right, g[1].bottom, g[1].color.red), std::make_tuple(680.0, 50.0, 255));
  EXPECT_EQ(std::make_tuple(g[2].right, g[2].bottom), std::make_tuple(680.0, 150.0));
}

}  // namespace
