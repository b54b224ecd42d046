// The editor images on Windows: the module's "DATA" resources by number and
// by name, and image files named by a path in the system's narrow code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/gui/bitmap.h"

using namespace VSTGUI;

namespace {

// Image number -> size, as the editor lays them out.
const int kSizes[33][2] = {
    {99, 99},   {200, 100}, {200, 100}, {200, 100}, {200, 100}, {75, 75},   {75, 75},
    {75, 75},   {75, 75},   {50, 50},   {50, 50},   {50, 50},   {50, 50},   {50, 50},
    {50, 50},   {50, 50},   {50, 50},   {200, 100}, {200, 100}, {200, 100}, {200, 100},
    {200, 100}, {200, 100}, {200, 100}, {100, 20},  {100, 20},  {100, 20},  {100, 20},
    {100, 20},  {100, 20},  {100, 20},  {100, 20},  {201, 201}};

// The bytes of resource image `number`, as the plug-in carries them.
std::string imageBytes(int number) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(number), L"DATA");
  if (!resource) return std::string();
  const void* data = LockResource(LoadResource(module, resource));
  return std::string(static_cast<const char*>(data), SizeofResource(module, resource));
}

bool writeFile(const std::wstring& path, const std::string& bytes) {
  FILE* file = _wfopen(path.c_str(), L"wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

TEST(GdiplusImages, ResourcesLoadByNumberAndNameWithTheTableSize) {
  for (int number = 0; number < 33; ++number) {
    CBitmap bitmap{CResourceDescription(number)};
    EXPECT_EQ(kSizes[number][0], bitmap.getWidth()) << "image " << number;
    EXPECT_EQ(kSizes[number][1], bitmap.getHeight()) << "image " << number;
  }
  EXPECT_EQ(75, CBitmap(CResourceDescription("#5")).getWidth());
  for (int number : {-1, 33, 70000}) EXPECT_FALSE(CBitmap(CResourceDescription(number)).isLoaded());
  for (const char* name : {"", "#", "#x", "#5x", "#33", "#99999999", "Lumo02_0.3a.png"})
    EXPECT_FALSE(CBitmap(CResourceDescription(name)).isLoaded()) << name;
}

// The path is narrow text in the system's code page, as the runtime builds it
// from the plug-in's folder: a letter outside ASCII names the same file as its
// UTF-16 form.
TEST(GdiplusImages, FileNamedInTheAnsiCodePageLoads) {
  const std::string bytes = imageBytes(5);
  ASSERT_FALSE(bytes.empty());
  wchar_t folder[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
  const std::wstring wide =
      std::wstring(folder) + L"gui_image_\u00e9t\u00e9_" + std::to_wstring(GetCurrentProcessId()) + L".png";
  char narrow[MAX_PATH * 2];
  BOOL lossy = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, narrow,
                                         sizeof(narrow), nullptr, &lossy);
  if (length <= 0 || lossy) GTEST_SKIP() << "the code page " << GetACP() << " has no \u00e9";
  // Where the narrow form is UTF-8, a UTF-8 reading would open the file too.
  if (std::string(narrow).find("\xc3\xa9") != std::string::npos)
    GTEST_SKIP() << "the code page " << GetACP() << " is UTF-8";
  ASSERT_TRUE(writeFile(wide, bytes));

  CBitmap* bitmap = CBitmap::createFromFile(narrow);
  ASSERT_NE(nullptr, bitmap);
  EXPECT_EQ(75, bitmap->getWidth());
  EXPECT_EQ(75, bitmap->getHeight());
  bitmap->forget();

  ASSERT_TRUE(DeleteFileW(wide.c_str()));
  EXPECT_EQ(nullptr, CBitmap::createFromFile(narrow));
  EXPECT_EQ(nullptr, CBitmap::createFromFile("C:\\no\\such\\file.png"));
  EXPECT_EQ(nullptr, CBitmap::createFromFile(""));
  EXPECT_EQ(nullptr, CBitmap::createFromFile(nullptr));
}
