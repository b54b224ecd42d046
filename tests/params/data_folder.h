// A data folder beside the test program (which stands in for the plug-in)
// holding two files, a dot file and a sub-folder once filled.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "runtime/kelvo_paths.h"

class DataFolder : public ::testing::Test {
 protected:
  std::string name = "params_data_" + std::to_string(getpid());
  std::string path = dataFilePath(name);

  void SetUp() override { ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path; }
  void TearDown() override {
    for (const char* entry : {"a.wav", ".hidden", "b.txt"}) std::remove((path + "/" + entry).c_str());
    rmdir((path + "/sub").c_str());
    rmdir(path.c_str());
  }
  void fill() {
    for (const char* entry : {"a.wav", ".hidden", "b.txt"}) {
      FILE* file = std::fopen((path + "/" + entry).c_str(), "w");
      ASSERT_NE(file, nullptr);
      std::fclose(file);
    }
    ASSERT_EQ(mkdir((path + "/sub").c_str(), 0755), 0);
  }
};

