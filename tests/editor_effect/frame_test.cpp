// The frame of the drawing pass: the sections in their order on a fresh
// instance, the font, the logo's pulsing veil and the closing border.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "tests/editor_effect/editor_fixture.h"

namespace {

using ImageAt = std::tuple<int, double, double>;

std::vector<ImageAt> imagesOf(const std::vector<Call>& blits) {
  std::vector<ImageAt> out;
  for (const Call& b : blits) out.emplace_back(b.image, b.left, b.top);
  return out;
}

TEST_F(EditorTest, AFreshInstanceDrawsEverySectionInOrder) {
  frame();
  std::vector<ImageAt> expected = {{0, 10, 95}};  // logo
  for (int i = 0; i < 8; ++i) {                   // presets, left column first
    expected.emplace_back(24 + i, i < 4 ? 19 : 121, 4 + 21 * (i % 4));
  }
  expected.emplace_back(1, 65, 70);  // LIVE lit, OFFLINE dark on top
  expected.emplace_back(4, 65, 100);
  for (int c = 0; c < 4; ++c) {
    expected.emplace_back(12, 250 + 50 * c, 330);
    expected.emplace_back(11, 250 + 50 * c, 380);
    expected.emplace_back(10, 250 + 50 * c, 430);
  }
  for (int c = 0; c < 4; ++c) {
    for (double y : {330, 380, 430}) expected.emplace_back(9, 250 + 50 * c, y);
  }
  for (int c = 0; c < 4; ++c) expected.emplace_back(13 + c, 250 + 50 * c, 465);
  expected.emplace_back(8, 239, 283);  // lamps, all dark
  expected.emplace_back(8, 289, 283);
  expected.emplace_back(7, 338, 283);
  expected.emplace_back(7, 388, 283);
  expected.emplace_back(17, 480, 200);  // AutoEQ off
  EXPECT_EQ(imagesOf(blits()), expected);

  // Texts: the twelve bar captions, the eleven rows, then the value bars.
  std::vector<std::string> words;
  for (const Call& t : texts()) words.push_back(t.text);
  const std::vector<std::string> expectedWords = {
      "L reduction", "L gain", "R reduction", "R gain", "L skew -", "L skew +", "R skew -",
      "R skew +", "asymmetry -", "asymmetry +", "side", "mid", "Link Stereo Channels",
      "Unlink Stereo Channels", "Mid/Side Channels", "Asymmetry Tracker",
      "Noise Floor -60dB FS peak", "Sine Test Tone 997kHz", "Glue", "Loudness", "EQ dark",
      "EQ mid", "EQ bright", "SLOW - velocity - FAST", "4.00", "Max Output Gain-Range", "24.00",
      "MASTER OUTPUT GAIN", "0.00"};
  EXPECT_EQ(words, expectedWords);

  // The border closes the frame: four antialiased lines around 700 x 500.
  const std::vector<Call> all = lines();
  ASSERT_GE(all.size(), 4u);
  const double corners[5][2] = {{0, 0}, {700, 0}, {700, 500}, {0, 500}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    const Call& l = all[all.size() - 4 + i];
    EXPECT_EQ(l.left, corners[i][0]);
    EXPECT_EQ(l.top, corners[i][1]);
    EXPECT_EQ(l.right, corners[i + 1][0]);
    EXPECT_EQ(l.bottom, corners[i + 1][1]);
    EXPECT_EQ(l.color, rgba(0, 0, 255, 127));
    EXPECT_EQ(l.drawMode, 3);
  }
  EXPECT_EQ(calls().back().op, Op::kLine);
}

TEST_F(EditorTest, TheFontIsCourierNewAtElevenPixels) {
  frame();
  const std::vector<Call> fonts = of(Op::kFont);
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].text, "Courier New");
  EXPECT_EQ(fonts[0].style, 11);  // size
  EXPECT_EQ(fonts[0].fontStyle, 0);
  EXPECT_NEAR(fx->textHeight, 13.0, 1e-12);
  EXPECT_EQ(fx->fonts[0].faceName, "Courier New");
  EXPECT_DOUBLE_EQ(fx->fonts[0].size, 11.05);
  EXPECT_EQ(fx->fonts[0].flags, 0);
  EXPECT_EQ(calls().front().op, Op::kFont);  // before anything is drawn
}

TEST_F(EditorTest, AMissingFaceTextSelectsAnEmptyFaceAndCountsTheEntry) {
  fx->stringTable.erase(10000);
  frame();
  EXPECT_EQ(of(Op::kFont)[0].text, "");
  EXPECT_EQ(fx->stringCount, 30);
}

TEST_F(EditorTest, TheLogoVeilPulsesFromEightTenthsDownToTwoTenths) {
  auto veilAlpha = [this]() {
    const std::vector<Call> veil = at(rects(), 0, 90);
    EXPECT_EQ(veil.size(), 1u);
    EXPECT_EQ(veil[0].right, 120);
    EXPECT_EQ(veil[0].bottom, 200);
    EXPECT_EQ(veil[0].color.red, 0);
    return veil[0].color.alpha;
  };
  frame();
  EXPECT_EQ(veilAlpha(), 204);  // 0.8 on the first frame after the open
  frames(44);
  EXPECT_NEAR(fx->g.pulseAlpha, 0.2, 0.001);
  EXPECT_LE(veilAlpha(), 52);

  // The phase stays within one turn, however long the editor stays open.
  frames(1000);
  EXPECT_GE(fx->g.pulsePhase, 0.0);
  EXPECT_LT(fx->g.pulsePhase, 2 * 3.14159265358979323846);
  EXPECT_GE(fx->g.pulseAlpha, 0.2 - 1e-12);
  EXPECT_LE(fx->g.pulseAlpha, 0.8 + 1e-12);
}

TEST_F(EditorTest, TheFrameCopiesTheMouseOnceAtItsStart) {
  press(130.5, 30.25, kShiftLeft);
  frame();
  EXPECT_EQ(fx->g.frameMouseX, 130.5);
  EXPECT_EQ(fx->g.frameMouseY, 30.25);
  EXPECT_EQ(fx->g.frameMouseButtons, kShiftLeft);
}

}  // namespace
