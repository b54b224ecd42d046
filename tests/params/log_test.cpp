/*
 * Checks that each logged line is appended to the target file with one beep, and that a log which
 * cannot be opened gives neither. setLogTarget swaps in a file and a counting beep function; that
 * target outlives a test, so the fixture sets it back to null and removes the file afterwards.
 */
#include <unistd.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "runtime/kelvo_log.h"

namespace {

// The log is a text file: Windows writes its line ends as CR LF.
#ifdef _WIN32
const std::string kLineEnd = "\r\n";
#else
const std::string kLineEnd = "\n";
#endif

int gBeeps = 0;
int gFrequency = 0;
int gDuration = 0;
// Receives nothing but the two numbers, so what it saw has to be kept in globals.
void countBeep(int frequency, int durationMs) {
  ++gBeeps;
  gFrequency = frequency;
  gDuration = durationMs;
}

// Opened in binary mode so that line ends are compared as stored. A missing file reads as an empty
// string.
std::string readAll(const std::string& path) {
  std::string text;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, n);
    std::fclose(file);
  }
  return text;
}

class Log : public ::testing::Test {
 protected:
  // The process id keeps test programs running at the same time off each other's file.
  std::string path = "params_log_" + std::to_string(getpid()) + ".txt";
  void SetUp() override { gBeeps = 0; }
  void TearDown() override {
    setLogTarget(nullptr, nullptr);
    std::remove(path.c_str());
  }
};

TEST_F(Log, AppendsALineAndBeepsOnce) {
  setLogTarget(path.c_str(), countBeep);
  writeLog("Unable to load: C:\\Plugins\\Lumo02_0.3a.png");
  writeLog("second");
  EXPECT_EQ(readAll(path), "Unable to load: C:\\Plugins\\Lumo02_0.3a.png" + kLineEnd + "second" + kLineEnd);
  EXPECT_EQ(gBeeps, 2);
  EXPECT_EQ(gFrequency, 2000);
  EXPECT_EQ(gDuration, 200);
}

TEST_F(Log, ALogThatCannotBeOpenedWritesNothingAndIsSilent) {
  setLogTarget("no_such_folder_here/trell.log.txt", countBeep);
  writeLog("lost");
  EXPECT_EQ(gBeeps, 0);
}

#ifdef _WIN32
// "\trell.log.txt" is the root of whatever drive is current, written as text.
TEST_F(Log, WithoutATargetLinesGoToTheRootOfTheCurrentDrive) {
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 3u);
  ASSERT_EQ(L':', temp[1]);
  wchar_t saved[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, saved), 0u);
  ASSERT_TRUE(SetCurrentDirectoryW(temp));
  const std::string log = std::string(1, static_cast<char>(temp[0])) + ":\\trell.log.txt";
  // Lines are appended, so a file left from before would spoil the exact comparison below.
  std::remove(log.c_str());

  setLogTarget(nullptr, countBeep);
  writeLog("Unable to load: C:\\Plugins\\Lumo02_0.3a.png");
  writeLog("second");
  // Target and folder are put back before the checks, so a failure cannot leave them changed.
  setLogTarget(nullptr, nullptr);
  SetCurrentDirectoryW(saved);

  EXPECT_EQ("Unable to load: C:\\Plugins\\Lumo02_0.3a.png\r\nsecond\r\n", readAll(log));
  EXPECT_EQ(2, gBeeps);
  EXPECT_EQ(0, std::remove(log.c_str()));
}
#endif

}  // namespace
