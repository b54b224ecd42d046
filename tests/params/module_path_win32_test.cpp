// The Windows side of the module path: the module file name with its
// 260-character buffer.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/os_files.h"
#include "runtime/kelvo_paths.h"

namespace {

// Given -1 as the length, WideCharToMultiByte counts the terminator too, so a converted text of 5
// characters gives n = 6 and a string of 5. An empty text gives 1 and a failed call 0. Both return
// an empty string without the second call.
std::string narrowFromWide(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &out[0], n, nullptr, nullptr);
  return out;
}

// The buffer is far larger than MAX_PATH, so the name comes back whole and can serve as the
// reference for modulePath.
std::wstring wideModuleName(HMODULE module) {
  std::vector<wchar_t> name(32768);
  const DWORD n = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
  return std::wstring(name.data(), n);
}

// The probe library copied into a folder chain whose full path is longer than
// `length` characters (made with the long-path prefix), and loaded from there.
class LongPathModule : public ::testing::Test {
 protected:
  void load(size_t length) {
    const std::wstring program = wideModuleName(nullptr);
    const std::wstring source = program.substr(0, program.find_last_of(L'\\') + 1) + L"module_probe.dll";
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    std::wstring folder = std::wstring(temp) + L"lumo_long_" + std::to_wstring(GetCurrentProcessId());
    // CreateDirectoryW makes one level at a time, so the chain grows by 37 characters per turn.
    // Each folder is recorded only once it exists, so TearDown removes just what was made.
    while (true) {
      ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr)) << GetLastError();
      folders.push_back(folder);
      if (folder.size() > length) break;
      folder += L"\\abcdefghijklmnopqrstuvwxyz0123456789";
    }
    file = folder + L"\\module_probe.dll";
    ASSERT_TRUE(CopyFileW(source.c_str(), (L"\\\\?\\" + file).c_str(), FALSE)) << GetLastError();
    module = LoadLibraryW((L"\\\\?\\" + file).c_str());
    ASSERT_NE(nullptr, module) << GetLastError();
  }
  // The library is unloaded first because Windows does not delete a loaded one. The folders go
  // deepest first because RemoveDirectoryW needs them empty.
  void TearDown() override {
    if (module) FreeLibrary(module);
    if (!file.empty()) DeleteFileW((L"\\\\?\\" + file).c_str());
    for (auto f = folders.rbegin(); f != folders.rend(); ++f) RemoveDirectoryW((L"\\\\?\\" + *f).c_str());
  }
  std::vector<std::wstring> folders;
  std::wstring file;
  HMODULE module = nullptr;
};

TEST_F(LongPathModule, ANameBeyondTheBufferIsCutTo259Characters) {
  load(300);
  const std::string full = narrowFromWide(wideModuleName(module));
  // Makes sure the name really exceeds the buffer: 260 characters hold 259 and the terminator.
  ASSERT_GT(full.size(), 300u);
  const std::string path = modulePath(module);
  EXPECT_EQ(full.substr(0, 259), path);
  EXPECT_EQ(narrowFromWide(folders.back()).substr(0, 259), modulePath(module).substr(0, 259));
}

TEST_F(LongPathModule, ANameThatFitsIsWhole) {
  // The file name adds 17 characters to the folder, so a folder of 201 to 237 gives at most 254,
  // still under 259.
  load(200);
  const std::string full = narrowFromWide(wideModuleName(module));
  ASSERT_LT(full.size(), 259u);
  EXPECT_EQ(full, modulePath(module));
  EXPECT_EQ(extractFileName(full), "module_probe.dll");
}

TEST(ModuleFileName, SmallBuffersAreCutAndTerminated) {
  const std::string program = narrowFromWide(wideModuleName(nullptr));
  ASSERT_GT(program.size(), 10u);
  char buffer[16];
  std::fill(buffer, buffer + sizeof(buffer), 'x');
  // The size counts the terminator and the answer does not: 10 leaves room for 9 characters, and 1
  // for the terminator alone.
  EXPECT_EQ(9u, osModuleFileName(nullptr, buffer, 10));
  EXPECT_EQ(program.substr(0, 9), std::string(buffer));
  EXPECT_EQ(0u, osModuleFileName(nullptr, buffer, 1));
  EXPECT_EQ('\0', buffer[0]);
  EXPECT_EQ(0u, osModuleFileName(nullptr, nullptr, 10));
  EXPECT_EQ(0u, osModuleFileName(nullptr, buffer, 0));
  // A null handle names the program, which stands in for the plug-in here.
  EXPECT_EQ(program, modulePath(nullptr));
  EXPECT_EQ(extractFilePath(program), moduleFolder());
}

}  // namespace
