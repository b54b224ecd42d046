/*
 * Checks the record that stands for an open file: floats in memory, a position, and a mode that
 * decides whether writeFileValue or readFileValue does anything. Closing empties the record, and
 * for a named one in write mode the values first go to disk as single bytes. The tests set mode,
 * position and name by hand instead of opening anything, so each shows one rule by itself.
 */
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/kelvo_files.h"
#include "runtime/kelvo_paths.h"

namespace {

TEST(FileRecord, WriteGrowsAtThePositionInWriteModeOnly) {
  TKelvoFile record;
  writeFileValue(record, 1.0);
  // A new record is not in write mode, so the value is dropped.
  EXPECT_TRUE(record.values.empty());
  record.mode = kFileWrite;
  // Past the end of an empty record: the write must grow it to position + 1 = 3 values and fill
  // the gap with zeros.
  record.position = 2;
  writeFileValue(record, 0.1);
  ASSERT_EQ(record.values.size(), 3u);
  EXPECT_EQ(record.values[0], 0.0f);
  EXPECT_EQ(record.values[2], 0.1f);
  EXPECT_EQ(record.position, 3);
  record.position = 0;
  writeFileValue(record, 4.0);
  // Writing at an earlier position replaces that one value and does not cut off the rest.
  EXPECT_EQ(record.values.size(), 3u);
  EXPECT_EQ(record.values[0], 4.0f);
}

// Beyond float's range a value is kept as the largest float of its sign;
// within it, as the usual rounding gives (up to FLT_MAX and down to zero).
TEST(FileRecord, WriteKeepsValuesBeyondFloatRangeFinite) {
  constexpr float kMax = std::numeric_limits<float>::max();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Converting a double outside float's range is undefined in C++, so the limit has to be applied
  // before the conversion. FLT_MAX itself is the edge that must pass unchanged, and 1e-50 is too
  // small for a float and becomes zero.
  const struct {
    double value;
    float stored;
  } cases[] = {
      {1e39, kMax},  {-1e39, -kMax}, {std::numeric_limits<double>::max(), kMax},
      {kInf, kMax},  {-kInf, -kMax}, {kMax, kMax},
      {0.1, 0.1f},   {1e-45, 1e-45f}, {1e-50, 0.0f},
  };
  for (const auto& c : cases) {
    TKelvoFile record;
    record.mode = kFileWrite;
    writeFileValue(record, c.value);
    ASSERT_EQ(record.values.size(), 1u);
    EXPECT_EQ(record.values[0], c.stored) << c.value;
  }
}

TEST(FileRecord, ReadStopsAtTheEndAndOnlyInReadMode) {
  TKelvoFile record;
  record.values = {2.5f};
  double target = 9.0;
  readFileValue(record, target);
  EXPECT_EQ(target, 9.0);
  record.mode = kFileWrite;
  readFileValue(record, target);
  EXPECT_EQ(target, 9.0);
  record.mode = kFileRead;
  readFileValue(record, target);
  EXPECT_EQ(target, 2.5);
  EXPECT_EQ(record.position, 1);
  target = 9.0;
  readFileValue(record, target);
  EXPECT_EQ(target, 9.0);
  // A read at the end does not move the position, so repeated reads stay there.
  EXPECT_EQ(record.position, 1);
}

// NaN (either sign, quiet or signalling) and infinities are passed over: the
// target keeps its value and the next read takes the value after it.
TEST(FileRecord, ReadPassesOverValuesThatAreNotFinite) {
  // All eight exponent bits are set in each of these. A zero fraction makes an infinity, any other
  // a NaN, which is signalling when the top fraction bit is clear.
  const uint32_t bits[] = {0x7FC00000u, 0xFFC00000u, 0x7F800001u, 0x7F800000u, 0xFF800000u};
  TKelvoFile record;
  record.mode = kFileRead;
  for (uint32_t b : bits) {
    float value;
    std::memcpy(&value, &b, sizeof(value));
    record.values.push_back(value);
  }
  record.values.push_back(-3.0e38f);  // finite, however large
  double target = 7.0;
  for (size_t i = 0; i < std::size(bits); ++i) {
    readFileValue(record, target);
    EXPECT_EQ(target, 7.0) << std::hex << bits[i];
    EXPECT_EQ(record.position, static_cast<int32_t>(i + 1));
  }
  readFileValue(record, target);
  EXPECT_EQ(target, -3.0e38f);
}

TEST(FileRecord, CloseEmptiesEverythingButTheStateStreamFlag) {
  TKelvoFile record;
  record.values.assign(100, 1.0f);
  // Remembered to show that closing clears the values but keeps their memory: the later assign of
  // 100 values must land at the same address.
  const float* storage = record.values.data();
  record.position = 7;
  record.spareFlag = 1;
  record.stateStreamFlag = 1;
  record.mode = kFileRead;
  record.spareInt1 = 3;
  record.spareInt2 = 4;
  record.name = "never.bin";  // read mode: not written out
  closeFile(record);
  EXPECT_TRUE(record.name.empty());
  EXPECT_TRUE(record.values.empty());
  EXPECT_EQ(record.position, 0);
  EXPECT_EQ(record.spareFlag, 0);
  EXPECT_EQ(record.stateStreamFlag, 1);
  EXPECT_EQ(record.mode, kFileClosed);
  EXPECT_EQ(record.spareInt1 + record.spareInt2, 0);
  record.values.assign(100, 2.0f);
  EXPECT_EQ(record.values.data(), storage);  // kept for reuse
  EXPECT_EQ(std::fopen(dataFilePath("never.bin").c_str(), "rb"), nullptr);
}

// The data file lands beside the library (here: beside the test program).
TEST(FileRecord, ClosingANamedWriteRecordWritesOneBytePerValue) {
  const std::string name = "params_test_out_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".bin";
  TKelvoFile record;
  record.mode = kFileWrite;
  record.name = "/" + name;  // one leading delimiter is dropped
  // Each value ends as the low eight bits of a whole number: 300 - 256 = 44 is 0x2C, -3 is 0xFD
  // and 256 is 0x00. 2.5 gives 2, yet 64.99995 gives 65 (0x41), so a value just short of a whole
  // number counts as that number.
  for (double v : {1.0, 2.5, -3.0, 300.0, 64.99995, -1.0, 256.0}) writeFileValue(record, v);
  closeFile(record);
  const std::string path = dataFilePath(name);
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr) << path;
  // Larger than the seven bytes expected, so that surplus output would show in the comparison.
  unsigned char bytes[16];
  const size_t n = std::fread(bytes, 1, sizeof(bytes), file);
  std::fclose(file);
  // Removed before the comparison, so a mismatch leaves no file behind.
  std::remove(path.c_str());
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + n),
            (std::vector<unsigned char>{0x01, 0x02, 0xFD, 0x2C, 0x41, 0xFF, 0x00}));
}

TEST(FileRecord, AFileThatCannotBeMadeIsDroppedQuietly) {
  TKelvoFile record;
  record.mode = kFileWrite;
  // Opening a file for writing does not create its folder, so this fails; the record must be
  // closed and emptied all the same.
  record.name = "no_such_folder_here/x.bin";
  writeFileValue(record, 1.0);
  closeFile(record);
  EXPECT_EQ(record.mode, kFileClosed);
  EXPECT_TRUE(record.values.empty());
}

}  // namespace
