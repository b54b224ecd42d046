// A data folder beside the test program (which stands in for the plug-in)
// holding two files, a dot file and a sub-folder once filled.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "runtime/kelvo_paths.h"

class DataFolder : public ::testing::Test {
 protected:
  std::string name = "params_data_" + std::to_string(getpid());
  std::string path = dataFilePath(name);

  void SetUp() override { ASSERT_TRUE(std::filesystem::create_directory(path)) << path; }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  void fill() {
    for (const char* entry : {"a.wav", ".hidden", "b.txt"}) {
      FILE* file = std::fopen((path + "/" + entry).c_str(), "w");
      ASSERT_NE(file, nullptr);
      std::fclose(file);
    }
    ASSERT_TRUE(std::filesystem::create_directory(path + "/sub"));
  }
};
