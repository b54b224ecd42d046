/*
 * Checks the text and path helpers on literal strings, then the folder listing and the file-list
 * sliders built on it. Both slash and backslash count as delimiters when a path is read, while a
 * delimiter that has to be added is the platform's own. The DataFolder fixture supplies the
 * folder, under `path` for listing and under `name` for defining a slider. A file-list slider
 * turns the files into options and replaces the range it was defined with.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/module.h"
#include "platform/os/os_files.h"
#include "runtime/kelvo_paths.h"
#include "runtime/kelvo_sliders.h"
#include "tests/params/data_folder.h"

namespace {

// The delimiter a helper appends, kept as a string so the expected values fit each platform.
const std::string kAdded(1, kOsPathDelimiter);

TEST(Texts, Comparisons) {
  EXPECT_TRUE(sameText("abc", "abc"));
  EXPECT_FALSE(sameText("abc", "ABC"));
  EXPECT_TRUE(sameTextNoCase("Lumo.PNG", "lumo.png"));
  EXPECT_FALSE(sameTextNoCase("lumo", "lumos"));
  // The prefix or suffix is the first argument and the text to search the second.
  EXPECT_TRUE(startsWith("ab", "abc"));
  EXPECT_FALSE(startsWith("abc", "ab"));
  EXPECT_TRUE(startsWith("", ""));
  EXPECT_TRUE(endsWith(".png", "a.png"));
  EXPECT_FALSE(endsWith(".png", "png"));
  EXPECT_FALSE(endsWith(".PNG", "a.png"));
}

TEST(Paths, Delimiters) {
  EXPECT_FALSE(hasLeadingDelimiter(""));
  EXPECT_FALSE(hasTrailingDelimiter(""));
  EXPECT_TRUE(hasLeadingDelimiter("\\a"));
  EXPECT_TRUE(hasTrailingDelimiter("a/"));
  EXPECT_EQ(includeTrailingDelimiter("C:/a/"), "C:/a/");
  EXPECT_EQ(includeTrailingDelimiter("C:/a"), "C:/a" + kAdded);
  EXPECT_EQ(includeTrailingDelimiter(""), kAdded);
  EXPECT_EQ(includeLeadingDelimiter("a"), kAdded + "a");
  EXPECT_EQ(includeLeadingDelimiter("\\a"), "\\a");
  // Only one delimiter is taken off, even when several lead the path.
  EXPECT_EQ(excludeLeadingDelimiter("//a"), "/a");
  EXPECT_EQ(excludeLeadingDelimiter("a"), "a");
  EXPECT_EQ(excludeLeadingDelimiter(""), "");
  EXPECT_EQ(lastDelimiterPos("a/b\\c"), 3);
  EXPECT_EQ(lastDelimiterPos("abc"), -1);
}

TEST(Paths, Parts) {
  const char* const cases[][4] = {
      // path, file path, file name, extension
      {"C:/a/b.txt", "C:/a/", "b.txt", ".txt"},
      {"b.txt", "", "b.txt", ".txt"},
      {"C:/a/", "C:/a/", "", ""},
      {"a.b/c", "a.b/", "c", ".b/c"},
      {"readme", "", "readme", ""},
      {"x.tar.gz", "", "x.tar.gz", ".gz"},
      {"C:\\p\\fx.dll", "C:\\p\\", "fx.dll", ".dll"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(extractFilePath(c[0]), c[1]) << c[0];
    EXPECT_EQ(extractFileName(c[0]), c[2]) << c[0];
    EXPECT_EQ(extractFileExt(c[0]), c[3]) << c[0];
  }
}

TEST(Paths, ModuleFolderAndDataFiles) {
  const std::string folder = moduleFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(hasTrailingDelimiter(folder));
  EXPECT_EQ(folder, extractFilePath(modulePath(moduleHandle())));
  EXPECT_EQ(dataFilePath("img.png"), folder + "img.png");
  EXPECT_EQ(dataFilePath("/img.png"), folder + "img.png");
  EXPECT_EQ(dataFilePath("\\img.png"), folder + "img.png");
  // The folder already ends in a delimiter, so one leading delimiter of the name is dropped. A
  // second one stays.
  EXPECT_EQ(dataFilePath("//img.png"), folder + "/img.png");
#ifndef _WIN32  // on Windows a null handle names the program (see module_path_win32_test.cpp)
  EXPECT_EQ(modulePath(nullptr), "");
#endif
}

TEST_F(DataFolder, ListsFilesOnlyWithOrWithoutTrailingDelimiter) {
  fill();
  for (const std::string& folder : {path, path + "/", path + kAdded}) {
    // The entry already present shows that listFiles appends to the vector and does not clear it.
    std::vector<std::string> names = {"kept"};
    listFiles(folder, names);
    ASSERT_EQ(names.size(), 3u) << folder;
    EXPECT_EQ(names[0], "kept");
    // The order of the listed names is not relied on, so they are sorted. The first entry is left
    // out to prove it kept its place.
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names[1], "a.wav");
    EXPECT_EQ(names[2], "b.txt");
  }
  std::vector<std::string> none;
  listFiles(path + "/missing", none);
  EXPECT_TRUE(none.empty());
}

// Defines sliders without a runtime or plug-in around them.
class Sliders : public CKelvoDescription {};

TEST_F(DataFolder, FileListSliderTakesItsOptionsFromTheFolder) {
  fill();
  Sliders sliders;
  EXPECT_EQ(sliders.defineSlider(7, nullptr, 5, 1, 9, 1, name.c_str(), "", "", "data"), 0);
  const TKelvoSlider& r = sliders.sliderRecords[0];
  EXPECT_EQ(r.options.size(), 2u);
  EXPECT_EQ(r.listed, 1);
  // The range 1..9, step 1 and default 5 from the definition give way to the list's own: with two
  // options 0..1, step 0.5 and default 0.
  EXPECT_EQ(r.minimum, 0.0);
  EXPECT_EQ(r.maximum, 1.0);
  EXPECT_EQ(r.step, 0.5);
  EXPECT_EQ(r.defaultValue, 0.0);
  EXPECT_EQ(sliders.sliderValues[7], 5.0);  // the value stored first stays
}

TEST_F(DataFolder, EmptyOrMissingFolderOffersNoDataFiles) {
  Sliders sliders;
  sliders.defineSlider(7, nullptr, 0, 0, 1, 1, name.c_str(), "", "", "data");
  // A folder that does not exist is treated like an empty one: a single placeholder option, and a
  // range whose maximum is 0.
  sliders.defineSlider(8, nullptr, 0, 0, 1, 1, "no_such_folder", "", "", "data");
  for (const TKelvoSlider& r : sliders.sliderRecords) {
    ASSERT_EQ(r.options.size(), 1u);
    EXPECT_EQ(r.options[0], "(No Data Files)");
    EXPECT_EQ(r.maximum, 0.0);
  }
}

}  // namespace
