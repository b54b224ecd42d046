#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "runtime/kelvo_log.h"

namespace {

int gBeeps = 0;
int gFrequency = 0;
int gDuration = 0;
void countBeep(int frequency, int durationMs) {
  ++gBeeps;
  gFrequency = frequency;
  gDuration = durationMs;
}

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
  EXPECT_EQ(readAll(path), "Unable to load: C:\\Plugins\\Lumo02_0.3a.png\nsecond\n");
  EXPECT_EQ(gBeeps, 2);
  EXPECT_EQ(gFrequency, 2000);
  EXPECT_EQ(gDuration, 200);
}

TEST_F(Log, ALogThatCannotBeOpenedWritesNothingAndIsSilent) {
  setLogTarget("no_such_folder_here/trell.log.txt", countBeep);
  writeLog("lost");
  EXPECT_EQ(gBeeps, 0);
}

}  // namespace
