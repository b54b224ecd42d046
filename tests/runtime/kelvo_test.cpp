// The runtime object: construction, the reset, ensureInit, resume and the
// idle section's redraw timing on a clock the test drives.
#include <gtest/gtest.h>

#include "probe_runtime.h"
#include "runtime/kelvo_clock.h"

namespace {
int32_t gNow = 0;
int32_t gReadings = 0;
// Each reading moves the clock on by one millisecond, so a test can tell the
// reading taken after the redraw from the one before it.
int32_t testClock() {
  ++gReadings;
  return gNow++;
}

class KelvoTest : public ::testing::Test {
 protected:
  void SetUp() override { ProbeLog::get().lines.clear(); }
  void TearDown() override { kelvoSetClockSource(nullptr); }
  std::vector<std::string>& log() { return ProbeLog::get().lines; }
};

TEST_F(KelvoTest, ConstructionStartsEmpty) {
  ProbeRuntime r;
  EXPECT_TRUE(r.pages.empty());
  EXPECT_EQ(r.frameRate, 0.0);
  EXPECT_EQ(r.initCounter, 0);
  EXPECT_EQ(r.lastRedrawClock, 0);
  ASSERT_EQ(r.files.size(), 1u);
  EXPECT_EQ(r.files[0].stateStreamFlag, 1);
  EXPECT_EQ(r.files[0].mode, kFileClosed);
  EXPECT_TRUE(log().empty());  // the constructor runs the reset directly, not doOpen
}

TEST_F(KelvoTest, ResetClearsMemoryAndTextsOnly) {
  ProbeRuntime r;
  r.memoryAt(70000, 0) = 3.0;
  r.setString(10000, "a");
  r.fileNameTable[1] = "one.png";
  r.frameRate = 30;
  r.mouseX = 5;
  r.penX = 6;
  r.sliderValues[1] = 0.5;
  r.initCounter = 3;
  r.lastRedrawClock = 99;
  for (int open = 0; open < 2; ++open) {
    r.doOpen();
    EXPECT_TRUE(r.pages.empty());
    EXPECT_TRUE(r.stringTable.empty());
    EXPECT_EQ(r.stringCount, 0.0);
    EXPECT_EQ(r.lastRedrawClock, 0);
    EXPECT_EQ(r.memoryAt(70000, 0), 0.0);
  }
  EXPECT_EQ(r.fileNameTable.size(), 1u);
  EXPECT_EQ(r.frameRate, 30);
  EXPECT_EQ(r.mouseX, 5);
  EXPECT_EQ(r.penX, 6);
  EXPECT_EQ(r.sliderValues[1], 0.5);
  EXPECT_EQ(r.initCounter, 3);
}

TEST_F(KelvoTest, ResumeRunsInitThenSlider) {
  ProbeRuntime r;
  r.doResume();
  EXPECT_EQ(log(), (std::vector<std::string>{"doInit", "doSlider"}));
}

TEST_F(KelvoTest, EnsureInitRunsInitOnTheFirstCallOnly) {
  ProbeRuntime r;
  r.doResume();  // runs doInit, but does not count
  EXPECT_EQ(r.ensureInit(), 1);
  EXPECT_EQ(r.ensureInit(), 2);
  EXPECT_EQ(log(), (std::vector<std::string>{"doInit", "doSlider", "doInit"}));
}

TEST_F(KelvoTest, IdleAsksForARedrawOnlyAfterTheFramePeriod) {
  kelvoSetClockSource(testClock);
  ProbeRuntime r;
  r.frameRate = 30;  // 33.33 ms
  r.lastRedrawClock = 1000;
  gNow = 1033;
  r.doIdle();
  EXPECT_EQ(r.lastRedrawClock, 1000);
  gNow = 1034;
  r.doIdle();
  EXPECT_EQ(r.lastRedrawClock, 1035);  // the reading taken after the redraw request
}

TEST_F(KelvoTest, IdleNeverRedrawsWithoutAPositiveRate) {
  kelvoSetClockSource(testClock);
  ProbeRuntime r;
  for (double rate : {0.0, -30.0, std::nan("")}) {
    r.frameRate = rate;
    gReadings = 0;
    gNow = 1000000;
    r.doIdle();
    EXPECT_EQ(r.lastRedrawClock, 0);
    EXPECT_EQ(gReadings, 0);
  }
}

TEST_F(KelvoTest, ElapsedTimeSurvivesTheClockWrapping) {
  kelvoSetClockSource(testClock);
  ProbeRuntime r;
  r.frameRate = 30;
  r.lastRedrawClock = INT32_MAX - 10;
  gNow = INT32_MIN + 30;  // 41 ms later, across the wrap
  r.doIdle();
  EXPECT_EQ(r.lastRedrawClock, INT32_MIN + 31);
}

// Every non-null handle is freed, empty ones (failed loads) included, and
// null entries are skipped; the sanitizer build reports a handle left behind.
TEST_F(KelvoTest, TeardownFreesEveryImageHandle) {
  ProbeRuntime* r = new ProbeRuntime;
  r->images[0].bitmap = quillBitmapNew();
  r->images[1].bitmap = quillBitmapNew();
  quillBitmapLoadFile(r->images[1].bitmap, "no such file.png");
  r->images[2].bitmap = nullptr;
  r->files.resize(3);
  delete r;
  EXPECT_EQ(ProbeLog::get().live, 0);
}

TEST(KelvoClockTest, SteadyClockCountsMillisecondsForward) {
  const int32_t a = kelvoClock();
  const int32_t b = kelvoClock();
  EXPECT_GE(b - a, 0);
  EXPECT_LT(b - a, 1000);
}
}  // namespace
