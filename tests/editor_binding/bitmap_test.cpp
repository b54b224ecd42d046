// Bitmap handles: loads that replace what the handle held (and leave it empty
// when they fail), the accessors, and drawing through the current context.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "binding/quill.h"
#include "tests/editor_binding/recording_plugin.h"

namespace {

namespace fs = std::filesystem;

// The size checks below rely on this image measuring 50 by 50.
const std::string kImageFile = std::string(LUMO_RESOURCES_DIR) + "/50x50_Lin.png";

// The path as narrow text in the system's code page, as callers hand it on
// (UTF-8 on Linux, the ANSI code page on Windows).
std::string narrowPath(const fs::path& path) {
#ifdef _WIN32
  const std::wstring wide = path.wstring();
  // A length of -1 means the input ends at its terminator, so n counts the terminator as well.
  // With no output buffer the call only measures.
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  // The string leaves out the terminator. A failed conversion gives n = 0 and so an empty string.
  std::string out(n > 0 ? n - 1 : 0, '\0');
  // Writes n bytes, one more than size(): the last is the terminator, which lands on the null that
  // std::string already keeps at its end.
  if (n > 1) WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, &out[0], n, nullptr, nullptr);
  return out;
#else
  return path.string();
#endif
}

// Owns one bitmap handle for a scope, so it is freed even when an ASSERT leaves the test early.
// Don't copy it: both copies would free the same handle.
struct Handle {
  Handle() : bitmap(quillBitmapNew()) {}
  ~Handle() { quillBitmapFree(bitmap); }
  QuillBitmap bitmap;
};

// Checks that a handle without an image answers 0 everywhere and draws nothing. It takes a null
// handle as well, and puts the caller's text into each failure message.
void expectEmpty(QuillBitmap bitmap, const char* what) {
  EXPECT_EQ(quillBitmapGetWidth(bitmap), 0.0) << what;
  EXPECT_EQ(quillBitmapGetHeight(bitmap), 0.0) << what;
  EXPECT_EQ(quillBitmapGetNoAlpha(bitmap), 0) << what;
  EXPECT_EQ(quillBitmapSetNoAlpha(bitmap, true), 0) << what;
  EXPECT_EQ(quillBitmapSetTransparentColor(bitmap, 1, 2, 3, 4), 0) << what;
  int32_t red = 7, green = 7, blue = 7, alpha = 7;
  EXPECT_EQ(quillBitmapGetTransparentColor(bitmap, &red, &green, &blue, &alpha), 0) << what;
  // Four seeds of 7 add up to 28, so a channel overwritten with zero, for example, would change
  // the sum.
  EXPECT_EQ(red + green + blue + alpha, 28) << what << ": nothing stored";
  RecordingPlugin r;
  // With a repaint running, the zeros below must come from the empty bitmap and not from a lack of
  // context.
  r.beginDraw();
  EXPECT_EQ(quillBitmapDraw(bitmap, r.plugin, 0, 0, 10, 10, 0, 0), 0) << what;
  EXPECT_EQ(quillBitmapDrawAlphaBlend(bitmap, r.plugin, 0, 0, 10, 10, 0, 0, 128), 0) << what;
  EXPECT_EQ(quillBitmapDrawTransparent(bitmap, r.plugin, 0, 0, 10, 10, 0, 0), 0) << what;
  EXPECT_TRUE(r.calls().empty()) << what;
  r.endDraw();
}

TEST(BitmapTest, NullAndEmptyHandlesAnswerZero) {
  expectEmpty(nullptr, "null handle");
  EXPECT_EQ(quillBitmapFree(nullptr), 0);
  EXPECT_EQ(quillBitmapLoadResourceId(nullptr, 10), 0);
  EXPECT_EQ(quillBitmapLoadResourceName(nullptr, "#10"), 0);
  EXPECT_EQ(quillBitmapLoadFile(nullptr, kImageFile.c_str()), 0);
  Handle fresh;
  ASSERT_NE(fresh.bitmap, nullptr);
  expectEmpty(fresh.bitmap, "new handle");
}

TEST(BitmapTest, ResourcesLoadByNumberAndName) {
  Handle h;
  EXPECT_EQ(quillBitmapLoadResourceId(h.bitmap, 10), 1);
  EXPECT_EQ(quillBitmapGetWidth(h.bitmap), 50.0);
  EXPECT_EQ(quillBitmapGetHeight(h.bitmap), 50.0);
  // The handle still holds the 50 by 50 image, so the new size proves that this load replaced it.
  EXPECT_EQ(quillBitmapLoadResourceName(h.bitmap, "#1"), 1);
  EXPECT_EQ(quillBitmapGetWidth(h.bitmap), 200.0);
  EXPECT_EQ(quillBitmapGetHeight(h.bitmap), 100.0);
}

// A failed load empties the handle, also when it held an image before.
TEST(BitmapTest, FailedLoadsLeaveTheHandleEmpty) {
  struct Failure {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    int32_t (*load)(QuillBitmap);
  };
  const Failure failures[] = {
      {"missing number", [](QuillBitmap b) { return quillBitmapLoadResourceId(b, 999); }},
      {"negative number", [](QuillBitmap b) { return quillBitmapLoadResourceId(b, -1); }},
      {"missing name", [](QuillBitmap b) { return quillBitmapLoadResourceName(b, "nothing"); }},
      {"null name", [](QuillBitmap b) { return quillBitmapLoadResourceName(b, nullptr); }},
      {"missing file", [](QuillBitmap b) { return quillBitmapLoadFile(b, "/no/such/image.png"); }},
      {"null path", [](QuillBitmap b) { return quillBitmapLoadFile(b, nullptr); }},
  };
  for (const Failure& f : failures) {
    Handle h;
    // Loads an image first, so that the emptiness checked afterwards is the work of the failed
    // load and not the state of a new handle.
    ASSERT_EQ(quillBitmapLoadResourceId(h.bitmap, 10), 1);
    EXPECT_EQ(f.load(h.bitmap), 0) << f.what;
    expectEmpty(h.bitmap, f.what);
  }
}

TEST(BitmapTest, FilesLoadWithTheirNaturalSize) {
  Handle h;
  EXPECT_EQ(quillBitmapLoadFile(h.bitmap, kImageFile.c_str()), 1);
  EXPECT_EQ(quillBitmapGetWidth(h.bitmap), 50.0);
  EXPECT_EQ(quillBitmapGetHeight(h.bitmap), 50.0);

  // A path with letters outside ASCII names the file it names; a file that
  // is not an image loads nothing.
  const fs::path folder = fs::path(testing::TempDir()) / fs::u8path("bilder-\xc3\xa9t\xc3\xa9");
  // Accepts a folder that already exists; together with overwrite_existing below, leftovers of an
  // aborted run do no harm.
  fs::create_directories(folder);
  const fs::path copy = folder / fs::u8path("z\xc3\xa4hler.png");
  fs::copy_file(kImageFile, copy, fs::copy_options::overwrite_existing);
  Handle accented;
  // On Windows this needs an ANSI code page that has both accented letters; otherwise the
  // conversion may put other characters in the path and the file is not found.
  EXPECT_EQ(quillBitmapLoadFile(accented.bitmap, narrowPath(copy).c_str()), 1);
  EXPECT_EQ(quillBitmapGetWidth(accented.bitmap), 50.0);

  const fs::path text = folder / "not-an-image.png";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the load reads it.
  std::ofstream(text) << "plain text";
  // This handle still holds the accented image, so the check also covers a failed file load that
  // empties a full handle.
  EXPECT_EQ(quillBitmapLoadFile(accented.bitmap, narrowPath(text).c_str()), 0);
  expectEmpty(accented.bitmap, "text file");
  fs::remove_all(folder);
}

TEST(BitmapTest, AccessorsReachTheBitmap) {
  Handle h;
  ASSERT_EQ(quillBitmapLoadResourceId(h.bitmap, 10), 1);
  // Channels keep their low 8 bits: 259 is 256 + 3 and reads back as 3, and -1 reads back as 255.
  EXPECT_EQ(quillBitmapSetTransparentColor(h.bitmap, 1, 2, 259, -1), 1);
  int32_t red = 0, green = 0, blue = 0, alpha = 0;
  EXPECT_EQ(quillBitmapGetTransparentColor(h.bitmap, &red, &green, &blue, &alpha), 1);
  EXPECT_EQ(std::vector<int32_t>({red, green, blue, alpha}), std::vector<int32_t>({1, 2, 3, 255}));
  EXPECT_EQ(quillBitmapGetNoAlpha(h.bitmap), 0);
  EXPECT_EQ(quillBitmapSetNoAlpha(h.bitmap, true), 1);
  EXPECT_EQ(quillBitmapGetNoAlpha(h.bitmap), 1);
}

TEST(BitmapTest, DrawsGoToTheCurrentContext) {
  Handle h;
  ASSERT_EQ(quillBitmapLoadResourceId(h.bitmap, 10), 1);
  RecordingPlugin r;
  // The image is loaded, so only the missing draw context can make this answer 0.
  EXPECT_EQ(quillBitmapDraw(h.bitmap, r.plugin, 1, 2, 51, 52, 3, 4), 0) << "outside a repaint";
  EXPECT_EQ(quillBitmapDraw(h.bitmap, nullptr, 1, 2, 51, 52, 3, 4), 0) << "without a plug-in";
  r.beginDraw();
  EXPECT_EQ(quillBitmapDraw(h.bitmap, r.plugin, 1, 2, 51, 52, 3, 4), 1);
  // The alpha keeps its low 8 bits.
  EXPECT_EQ(quillBitmapDrawAlphaBlend(h.bitmap, r.plugin, 1, 2, 51, 52, 0, 0, 256 + 128), 1);
  EXPECT_EQ(quillBitmapDrawTransparent(h.bitmap, r.plugin, 0.5, 0, 10, 10, 0, 1), 1);
  r.endDraw();
  // The exact list also shows that the two refused draws left no trace. The alpha of 256 + 128 =
  // 384 arrives as 128, and the 0.5 is not rounded.
  EXPECT_EQ(r.calls(), std::vector<std::string>({"drawBitmap(1,2,51,52,3,4)",
                                                 "drawAlphaBlend(1,2,51,52,0,0,128)",
                                                 "drawTransparent(0.5,0,10,10,0,1)"}));
  // The recorded text doesn't mention the bitmap, so its presence is checked separately.
  for (const VSTGUI::DrawCall& call : r.context->getCalls()) EXPECT_NE(call.object, nullptr);
}

}  // namespace
