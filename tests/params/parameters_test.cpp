/*
 * Checks how the parameter handlers turn a host value into a slider value and back, using a
 * counting runtime behind a real plug-in object. A set scales the host value over the slider's
 * range, snaps it to a multiple of the step and, if that differs from the stored value, stores it
 * and runs the slider section. The tests watch this through sliderValues and the slider counter.
 * Sliders have to be defined before the plug-in is made, because its parameter count is taken from
 * the records at that moment.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "runtime/kelvo_handlers.h"
#include "tests/params/data_folder.h"
#include "tests/params/runtime_fixture.h"

namespace {

class Parameters : public RuntimeFixture {
 protected:
  // One slider on number 5 with the given range and step, as parameter 0.
  void defineOne(double minimum, double maximum, double step, double defaultValue = 0.0) {
    runtime.defineSlider(5, nullptr, defaultValue, minimum, maximum, step, "", "", "", "x");
    makePlugin();
  }
  double value() const { return runtime.sliderValues[5]; }
  std::string display(int32_t index = 0) {
    char text[64];
    // The filler makes a missing terminator show up as extra characters in the comparison.
    std::memset(text, 'X', sizeof(text));
    kelvoGetParameterDisplay(plugin, index, text);
    return text;
  }
};

struct SetCase {
  double minimum, maximum, step, host, expected;
};

TEST_F(Parameters, SetScalesAndQuantisesOnAGridFromZero) {
  // On 1..3, host 0.74 scales to 0.74 * 2 + 1 = 2.48 and snaps to 2, while 0.75 gives 2.5 and goes
  // up to 3.
  const SetCase cases[] = {
      {1, 3, 1, 0.5, 2},      {1, 3, 1, 0.74, 2},  {1, 3, 1, 0.75, 3},
      {1, 3, 1, 0.24, 1},     {0.3, 1, 0.25, 0, 0.25},  // below the minimum: grid from 0
      {0, 10, 1, 1.2, 12},    {0, 10, 1, -0.5, -5},     // not clamped
  };
  for (const SetCase& c : cases) {
    CountingRuntime fresh;
    // The starting value -100 differs from every expected result, so each set counts as a change
    // and must run the slider section exactly once.
    fresh.defineSlider(5, nullptr, -100, c.minimum, c.maximum, c.step, "", "", "", "x");
    CQuill* p = plainPlugin(fresh);
    kelvoSetParameter(p, 0, c.host);
    EXPECT_DOUBLE_EQ(fresh.sliderValues[5], c.expected)
        << c.minimum << ".." << c.maximum << " step " << c.step << " host " << c.host;
    EXPECT_EQ(fresh.slider, 1);
    delete p;
  }
}

TEST_F(Parameters, ThousandthStepLandsOnTheGrid) {
  defineOne(1, 10, 0.001);
  // The float third scales to slightly more than 4. The comparison is exact, so the snap must
  // remove that excess.
  kelvoSetParameter(plugin, 0, static_cast<double>(1.0f / 3.0f));
  EXPECT_EQ(value(), 4.0);
}

TEST_F(Parameters, AnUnchangedValueIsNotStoredAndRunsNothing) {
  defineOne(1, 3, 1, 2);
  // Host 0.5 on 1..3 is 2, the value already stored by the definition.
  kelvoSetParameter(plugin, 0, 0.5);
  EXPECT_EQ(runtime.slider, 0);
  runtime.sliderValues[5] = 2.000009;  // within the tolerance of 2
  kelvoSetParameter(plugin, 0, 0.5);
  EXPECT_EQ(runtime.slider, 0);
  EXPECT_EQ(value(), 2.000009);
  kelvoSetParameter(plugin, 0, 1.0);
  EXPECT_EQ(value(), 3.0);
  EXPECT_EQ(runtime.slider, 1);
}

TEST_F(Parameters, LinkedVariableReceivesTheValue) {
  double linked = 0.0;
  runtime.defineSlider(9, &linked, 0, 0, 10, 1, "", "", "", "x");
  makePlugin();
  kelvoSetParameter(plugin, 0, 0.3);
  EXPECT_EQ(linked, 3.0);
  EXPECT_EQ(runtime.sliderValues[9], 3.0);
}

TEST_F(Parameters, GetNormalisesWithoutClamping) {
  defineOne(0, 10, 1);
  runtime.sliderValues[5] = 12;
  EXPECT_DOUBLE_EQ(kelvoGetParameter(plugin, 0), 1.2);
  runtime.sliderValues[5] = -5;
  EXPECT_DOUBLE_EQ(kelvoGetParameter(plugin, 0), -0.5);
}

// Cases the binding does not filter: indices no record has, an empty range
// and host values that are not numbers. Each gets a defined, harmless answer.
TEST_F(Parameters, BadIndicesAndValuesAreHarmless) {
  defineOne(1, 3, 1, 2);
  // Index 1 is the first one past the single record.
  for (int32_t index : {-1, 1, 1000, std::numeric_limits<int32_t>::min()}) {
    EXPECT_EQ(kelvoGetParameter(plugin, index), 0.0);
    kelvoSetParameter(plugin, index, 0.5);
    EXPECT_EQ(display(index), "");
    char name[8] = "abc";
    kelvoGetParameterName(plugin, index, name);
    EXPECT_STREQ(name, "");
  }
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) kelvoSetParameter(plugin, 0, bad);
  EXPECT_EQ(value(), 2.0);
  EXPECT_EQ(runtime.slider, 0);

  CountingRuntime empty;
  // Minimum and maximum are equal, so normalising would divide by zero. The expected answer is 0.
  empty.defineSlider(1, nullptr, 4, 4, 4, 1, "", "", "", "flat");
  CQuill* p = plainPlugin(empty);
  EXPECT_EQ(kelvoGetParameter(p, 0), 0.0);
  delete p;
}

TEST_F(Parameters, DisplayIsTwoDecimalsCutToSevenCharacters) {
  defineOne(-2000, 2000, 0.01);
  // "-1000.00" has eight characters and loses its last one. The huge value keeps only its first
  // seven digits.
  const std::pair<double, const char*> cases[] = {
      {24, "24.00"}, {0.75, "0.75"}, {-1, "-1.00"}, {182, "182.00"},
      {1000, "1000.00"}, {-1000, "-1000.0"}, {1e300, "1000000"},
  };
  for (const auto& c : cases) {
    runtime.sliderValues[5] = c.first;
    EXPECT_EQ(display(), c.second) << c.first;
  }
}

TEST_F(Parameters, NameAndLabelAreCutToSevenCharacters) {
  runtime.defineSlider(1, nullptr, 0, 0, 1, 1, "", "spare", "decibels", "Velocity slow-fast");
  makePlugin();
  char text[64];
  std::memset(text, 'X', sizeof(text));
  kelvoGetParameterName(plugin, 0, text);
  EXPECT_STREQ(text, "Velocit");
  // Seven characters and the terminator fill text[0] to text[7], so text[8] must still hold the
  // filler.
  EXPECT_EQ(text[8], 'X');
  kelvoGetParameterLabel(plugin, 0, text);
  EXPECT_STREQ(text, "decibel");
}

// A file-list slider shows the option that its value falls on.
class FileListDisplay : public DataFolder {
 protected:
  std::string display(CQuill* plugin) {
    char text[64];
    kelvoGetParameterDisplay(plugin, 0, text);
    return text;
  }
};

TEST_F(FileListDisplay, ShowsTheOptionOfTheValue) {
  fill();
  CountingRuntime runtime;
  runtime.defineSlider(3, nullptr, 0, 0, 1, 1, name.c_str(), "", "", "files");
  CQuill* plugin = plainPlugin(runtime);
  const std::vector<std::string>& options = runtime.sliderRecords[0].options;
  ASSERT_EQ(options.size(), 2u);
  // With two files the slider runs from 0 to 1 in steps of 0.5. The value 0.5 still shows the
  // first option, and 1.0 the second.
  kelvoSetParameter(plugin, 0, 0.5);
  EXPECT_EQ(runtime.sliderValues[3], 0.5);
  EXPECT_EQ(display(plugin), options[0]);
  kelvoSetParameter(plugin, 0, 1.0);
  EXPECT_EQ(runtime.sliderValues[3], 1.0);
  EXPECT_EQ(display(plugin), options[1]);
  // Values outside the range show the nearest end of the list. NaN > 1.0 is false, so NaN is
  // expected to show the first option.
  for (double v : {-7.0, 9.0, std::nan("")}) {
    runtime.sliderValues[3] = v;
    EXPECT_EQ(display(plugin), v > 1.0 ? options[1] : options[0]) << v;
  }
  delete plugin;
}

TEST_F(FileListDisplay, AnEmptyFolderAlwaysShowsNoDataFiles) {
  CountingRuntime runtime;
  runtime.defineSlider(3, nullptr, 0, 0, 1, 1, name.c_str(), "", "", "files");
  CQuill* plugin = plainPlugin(runtime);
  for (double host : {0.0, 0.7, 1.0}) {
    kelvoSetParameter(plugin, 0, host);
    // The single placeholder option "(No Data Files)" is cut to seven characters. Its range is
    // empty, so the parameter reads 0 whatever the host sets.
    EXPECT_EQ(display(plugin), "(No Dat") << host;
    EXPECT_EQ(kelvoGetParameter(plugin, 0), 0.0);
  }
  delete plugin;
}

}  // namespace
