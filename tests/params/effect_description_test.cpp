/*
 * Pins what a freshly made effect tells a host, what doOpen resets and fills, and which sliders
 * travel in the chunk. The slider records and their default values are there from construction,
 * while the string and file name tables are checked after doOpen. Each test makes its own effect,
 * so no state passes between them.
 */
#include <string>

#include <gtest/gtest.h>

#include "effect/kelvo_effect.h"

namespace {

TEST(EffectDescription, NamesAndTheEighteenSlidersInHostOrder) {
  TKelvoEffect effect;
  EXPECT_EQ(effect.effectName, "MORVANIX - Lumo - (20161210)");
  EXPECT_EQ(effect.productString, effect.effectName);
  EXPECT_EQ(effect.programName, effect.effectName);
  EXPECT_EQ(effect.vendorString, "MORVANIX");
  EXPECT_EQ(effect.vendorVersion, 1);
  EXPECT_EQ(effect.uniqueId, 6248);
  EXPECT_EQ(effect.numChannels, 2);

  // Indexed by the host's parameter number. The two orders part at index 8, which is slider 18;
  // sliders 9 and 10 have no record, and the last index, 17, is slider 40.
  const int sliderOf[18] = {1, 2, 3, 4, 5, 6, 7, 8, 18, 19, 11, 12, 13, 14, 15, 16, 17, 40};
  ASSERT_EQ(effect.sliderRecords.size(), 18u);
  for (int k = 0; k < 18; ++k) {
    const TKelvoSlider& r = effect.sliderRecords[k];
    EXPECT_EQ(r.sliderNumber, sliderOf[k]) << k;
    // Values are stored by slider number, not host index: k = 8 reads sliderValues[18].
    EXPECT_EQ(effect.sliderValues[r.sliderNumber], r.defaultValue) << k;
    EXPECT_TRUE(r.options.empty() && r.label.empty() && r.dataFolder.empty()) << k;
    EXPECT_EQ(r.linkedVariable, nullptr);
  }
  EXPECT_EQ(effect.sliderRecords[8].name, "AutoEQ SpeedMode");
  EXPECT_EQ(effect.sliderRecords[17].name, "Loudness OFF/ON display");
  EXPECT_EQ(effect.sliderRecords[2].step, 0.001);
  EXPECT_EQ(effect.sliderRecords[6].minimum, 0.01);
  EXPECT_EQ(effect.sliderRecords[16].maximum, 182.0);
  for (int n : {9, 10, 20, 29, 31, 32, 41, 127}) EXPECT_EQ(effect.sliderValues[n], 0.0) << n;
}

TEST(EffectOpen, ZeroesTheVariablesAndFillsTheTablesKeepingSliders) {
  TKelvoEffect effect;
  // Everything is moved off its start value first, so that what doOpen clears can be told from
  // what it keeps.
  effect.sliderValues[4] = 33.0;
  effect.s.serialIndex = 5.0;
  effect.g.colorRed = 0.5;
  effect.memoryAt(100, 0) = 1.0;
  effect.setString(12345, "");
  effect.fileNameTable[40] = "kept.png";
  effect.doOpen();
  EXPECT_EQ(effect.s.serialIndex, 0.0);
  EXPECT_EQ(effect.g.colorRed, 0.0);
  EXPECT_TRUE(effect.pages.empty());
  EXPECT_EQ(effect.sliderValues[4], 33.0);
  EXPECT_EQ(effect.stringCount, 30.0);
  ASSERT_EQ(effect.stringTable.size(), 30u);
  EXPECT_EQ(effect.stringTable.begin()->first, 10000);
  // The entry set at 12345 would be the last key had the string table not been emptied.
  EXPECT_EQ(effect.stringTable.rbegin()->first, 10029);
  EXPECT_EQ(effect.stringTable[10000], "Courier New");
  EXPECT_EQ(effect.stringTable[10018], "Sine Test Tone 997kHz");
  EXPECT_EQ(effect.stringTable[10029], "MASTER OUTPUT GAIN");
  EXPECT_EQ(effect.fileNameTable.size(), 34u);  // not emptied first
  EXPECT_EQ(effect.fileNameTable[0], "Lumo02_0.3a.png");
  EXPECT_EQ(effect.fileNameTable[25], "100x20_LumoGUI_PreSelect_PopRock.png");
  EXPECT_EQ(effect.fileNameTable[32], "200x100_LumoGUI_AutoEQ_OFFp.png");
  // A second open must not add to the tables.
  effect.doOpen();
  EXPECT_EQ(effect.stringTable.size(), 30u);
  EXPECT_EQ(effect.fileNameTable.size(), 34u);
}

TEST(EffectSerialize, SlidersOneToSixtyFourOutAndBack) {
  TKelvoEffect effect;
  effect.doOpen();
  // Halves are exact in a float, and each slider gets its own value, so a swapped or shifted
  // slider would show.
  for (int n = 0; n < 128; ++n) effect.sliderValues[n] = n + 0.5;
  void* data = nullptr;
  // 260 bytes are the marker and 64 sliders at 4 bytes each.
  ASSERT_EQ(effect.getChunk(&data, false), 260);
  const float* values = static_cast<const float*>(data);
  EXPECT_EQ(values[0], -1000.0f);
  for (int n = 1; n <= 64; ++n) EXPECT_EQ(values[n], n + 0.5f) << n;

  // Copied because data points at storage the effect owns, which the coming setChunk may reuse.
  std::vector<float> chunk(values, values + 65);
  for (int n = 1; n <= 64; ++n) chunk[n] = -static_cast<float>(n);
  for (double& v : effect.sliderValues) v = 0.0;
  EXPECT_EQ(effect.setChunk(chunk.data(), 260, false), 260);
  for (int n = 1; n <= 64; ++n) EXPECT_EQ(effect.sliderValues[n], -n) << n;
  // Sliders 0 and 65 sit just outside the saved range and must keep the zero written above.
  EXPECT_EQ(effect.sliderValues[0], 0.0);
  EXPECT_EQ(effect.sliderValues[65], 0.0);
  EXPECT_EQ(effect.initCounter, 1);
}

}  // namespace
