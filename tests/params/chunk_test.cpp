/*
 * Checks how the runtime saves sliders as a chunk of floats and takes them back: a marker comes
 * first, then one value for each slider number in runtime.serialized, in that order. The runtime
 * counts the runs of its init, serialize and slider sections, and both directions pass through
 * files[0], so the tests look at that record's mode, position and values after a call. Sizes are
 * in bytes, four to a float.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/params/runtime_fixture.h"

namespace {

using Chunk = RuntimeFixture;

std::vector<float> marked(std::vector<float> values) {
  values.insert(values.begin(), kChunkMarker);
  return values;
}

TEST_F(Chunk, NothingSerialisedMeansNoChunk) {
  void* data = &runtime;  // must stay untouched
  EXPECT_EQ(runtime.getChunk(&data, false), 0);
  EXPECT_EQ(data, &runtime);
  // The section has to run before it is known that it writes nothing.
  EXPECT_EQ(runtime.serialize, 1);
}

TEST_F(Chunk, GetWritesTheMarkerThenTheSections) {
  // The order of this list counts, not the slider number: slider 3 lands in values[1] and slider 1
  // in values[2]. With the marker that makes 3 floats, 12 bytes.
  runtime.serialized = {3, 1};
  runtime.sliderValues[1] = 0.1;  // rounded to the nearest float
  runtime.sliderValues[3] = 5.5;
  void* data = nullptr;
  ASSERT_EQ(runtime.getChunk(&data, true), 12);
  const float* values = static_cast<const float*>(data);
  EXPECT_EQ(values[0], -1000.0f);
  EXPECT_EQ(values[1], 5.5f);
  EXPECT_EQ(values[2], 0.1f);
  uint32_t bits;
  std::memcpy(&bits, values, 4);
  // The marker bit for bit: -1000 is -1.953125 times 2 to the 9th.
  EXPECT_EQ(bits, 0xC47A0000u);
}

TEST_F(Chunk, SecondGetReusesTheStorage) {
  runtime.serialized = {1, 2};
  void* first = nullptr;
  runtime.getChunk(&first, false);
  runtime.sliderValues[2] = 9.0;
  void* second = nullptr;
  runtime.getChunk(&second, false);
  EXPECT_EQ(first, second);
  // Read through the first pointer: a later get overwrites what an earlier one handed out.
  EXPECT_EQ(static_cast<const float*>(first)[2], 9.0f);
}

TEST_F(Chunk, SetReadsBackRunsInitOnceAndSlider) {
  runtime.serialized = {1, 2, 3};
  std::vector<float> data = marked({1.5f, -2.0f, 100.0f});
  EXPECT_EQ(runtime.setChunk(data.data(), 16, false), 16);
  EXPECT_EQ(runtime.sliderValues[1], 1.5);
  EXPECT_EQ(runtime.sliderValues[2], -2.0);
  EXPECT_EQ(runtime.sliderValues[3], 100.0);
  EXPECT_EQ(runtime.init, 1);
  EXPECT_EQ(runtime.serialize, 1);
  EXPECT_EQ(runtime.slider, 1);
  EXPECT_EQ(runtime.files[0].position, 4);

  // A resume's init does not count: only the first accepted chunk runs it.
  runtime.doResume();
  EXPECT_EQ(runtime.setChunk(data.data(), 16, false), 16);
  // One init from the first chunk and one from the resume; the second chunk adds none. The slider
  // section ran once for each of the three.
  EXPECT_EQ(runtime.init, 2);
  EXPECT_EQ(runtime.slider, 3);
  EXPECT_EQ(runtime.initCounter, 2);
}

TEST_F(Chunk, ShortChunkKeepsTheMissingValues) {
  runtime.serialized = {1, 2, 3};
  runtime.sliderValues[3] = 7.0;
  std::vector<float> data = marked({1.0f, 2.0f});
  // 12 bytes hold the marker and two values, so the read for slider 3 meets the end and leaves 7.0
  // in place.
  EXPECT_EQ(runtime.setChunk(data.data(), 12, false), 12);
  EXPECT_EQ(runtime.sliderValues[2], 2.0);
  EXPECT_EQ(runtime.sliderValues[3], 7.0);
  EXPECT_EQ(runtime.slider, 1);

  // Only the marker: every section runs and nothing changes.
  EXPECT_EQ(runtime.setChunk(data.data(), 4, false), 4);
  EXPECT_EQ(runtime.serialize, 2);
  EXPECT_EQ(runtime.slider, 2);
  EXPECT_EQ(runtime.sliderValues[1], 1.0);
}

TEST_F(Chunk, TrailingBytesAreDroppedAndExtraValuesIgnored) {
  runtime.serialized = {1};
  std::vector<unsigned char> bytes(262, 0xFF);
  std::vector<float> data = marked(std::vector<float>(64, 3.0f));
  std::memcpy(bytes.data(), data.data(), 260);
  // 262 bytes are 65 whole floats and 2 bytes over. The record keeps all 65, but only the marker
  // and slider 1 are read, hence position 2.
  EXPECT_EQ(runtime.setChunk(bytes.data(), 262, false), 262);
  EXPECT_EQ(runtime.files[0].values.size(), 65u);
  EXPECT_EQ(runtime.sliderValues[1], 3.0);
  EXPECT_EQ(runtime.files[0].position, 2);
}

// Whatever arrives, the answer is the size given and nothing but a chunk
// with the exact marker runs a section.
TEST_F(Chunk, RejectedChunksRunNothingAndAnswerTheirSize) {
  runtime.serialized = {1};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> data = marked({5.0f});
  // None of these sizes holds one whole float, so nothing is copied either.
  for (int32_t size : {0, 3, -1, -4, std::numeric_limits<int32_t>::min()}) {
    EXPECT_EQ(runtime.setChunk(data.data(), size, false), size);
    EXPECT_TRUE(runtime.files[0].values.empty()) << size;
  }
  EXPECT_EQ(runtime.setChunk(nullptr, 8, false), 8);
  // Floats near 1000 lie about 0.00006 apart, so -1000.0001f is a different float from the marker
  // and must fail, as must its nearest neighbour.
  for (float marker : {std::nextafter(-1000.0f, 0.0f), nan, 1000.0f, -1000.0001f}) {
    data[0] = marker;
    EXPECT_EQ(runtime.setChunk(data.data(), 8, false), 8);
    EXPECT_EQ(runtime.files[0].values.size(), 2u);  // copied, then not read
    EXPECT_EQ(runtime.files[0].mode, kFileRead);
  }
  EXPECT_EQ(runtime.init + runtime.serialize + runtime.slider, 0);
  EXPECT_EQ(runtime.sliderValues[1], 0.0);

  // A NaN behind a good marker is passed over; the sections still run.
  runtime.sliderValues[1] = 4.0;
  data = marked({nan});
  EXPECT_EQ(runtime.setChunk(data.data(), 8, false), 8);
  EXPECT_EQ(runtime.sliderValues[1], 4.0);
  EXPECT_EQ(runtime.serialize + runtime.slider, 2);
}

TEST_F(Chunk, SetAfterGetStartsFromAnEmptyRecord) {
  runtime.serialized = {1};
  void* out = nullptr;
  runtime.getChunk(&out, false);
  EXPECT_EQ(runtime.files[0].mode, kFileWrite);
  std::vector<float> data = marked({});
  // Three bytes hold no whole float, so a value found in the record afterwards could only be left
  // over from the get.
  runtime.setChunk(data.data(), 3, false);
  EXPECT_EQ(runtime.files[0].mode, kFileRead);
  EXPECT_TRUE(runtime.files[0].values.empty());
  EXPECT_EQ(runtime.files[0].stateStreamFlag, 1);
}

}  // namespace
