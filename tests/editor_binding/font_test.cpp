// quillSetFont's cache: one size-0, style-0 description per face name
// (compared without regard to case), selected with the size and style asked.
#include <gtest/gtest.h>

#include <string>

#include "binding/quill.h"
#include "tests/editor_binding/recording_plugin.h"

namespace {

// Reads the last recorded call, so it must follow the quillSetFont under test directly, with no
// other drawing call between; at least one call must have been recorded.
const VSTGUI::CFontDesc* selectedWith(const RecordingPlugin& r) {
  return static_cast<const VSTGUI::CFontDesc*>(r.context->getCalls().back().object);
}

// Entries keep the order of first use: Courier New at index 0, verdana at index 1.
TEST(FontCacheTest, OneEntryPerFaceWhateverItsCase) {
  RecordingPlugin r;
  r.beginDraw();
  EXPECT_EQ(quillSetFont(r.plugin, "Courier New", 11, 0), 1);
  EXPECT_EQ(quillSetFont(r.plugin, "courier new", 11, 0), 1);
  ASSERT_EQ(r.plugin->fontCache.size(), 1u);
  EXPECT_EQ(quillSetFont(r.plugin, "verdana", 11, 0), 1);
  ASSERT_EQ(r.plugin->fontCache.size(), 2u);
  // Size and style differ here as well as case, and still no third entry appears.
  EXPECT_EQ(quillSetFont(r.plugin, "VERDANA", 9, 1), 1);
  EXPECT_EQ(r.plugin->fontCache.size(), 2u);

  const VSTGUI::CFontDesc* courier = r.plugin->fontCache[0];
  EXPECT_STREQ(courier->getName(), "Courier New") << "the first spelling names the entry";
  EXPECT_EQ(courier->getSize(), 0);
  EXPECT_EQ(courier->getStyle(), 0);
  EXPECT_STREQ(r.plugin->fontCache[1]->getName(), "verdana");
  // The last selection was "VERDANA", which resolves to the entry spelled "verdana".
  EXPECT_EQ(selectedWith(r), r.plugin->fontCache[1]) << "the cached description goes to the kit";
  r.endDraw();
}

TEST(FontCacheTest, SizeAndStyleApplyAtEachSelection) {
  RecordingPlugin r;
  r.beginDraw();
  quillSetFont(r.plugin, "Courier New", 11, 0);
  const VSTGUI::CFontDesc* current = r.context->getFont();
  EXPECT_NE(current, r.plugin->fontCache[0]) << "an 11-pixel font derived from the size-0 entry";
  EXPECT_STREQ(current->getName(), "Courier New");
  EXPECT_EQ(current->getSize(), 11);
  EXPECT_EQ(current->getStyle(), 0);
  // The size reported is that of the font selected, not the 0 kept in the cache.
  EXPECT_EQ(quillGetFontSize(r.plugin), 11);

  quillSetFont(r.plugin, "courier new", 14, 1);
  EXPECT_EQ(r.context->getFont()->getSize(), 14);
  EXPECT_EQ(r.context->getFont()->getStyle(), 1);

  // Size 0 and the entry's own style select the entry itself.
  quillSetFont(r.plugin, "Courier New", 0, 0);
  EXPECT_EQ(r.context->getFont(), r.plugin->fontCache[0]);
  EXPECT_EQ(quillGetFontSize(r.plugin), 0);
  r.endDraw();
}

TEST(FontCacheTest, EntriesLiveWithThePlugInAndAreReleasedOnce) {
  // Declared outside the block so that the pointers can still be checked once the plug-in is
  // deleted.
  VSTGUI::CFontDesc* kept[2];
  {
    RecordingPlugin r;
    r.beginDraw();
    quillSetFont(r.plugin, "Courier New", 11, 0);
    quillSetFont(r.plugin, "Verdana", 11, 0);
    r.endDraw();
    for (int i = 0; i < 2; ++i) {
      kept[i] = r.plugin->fontCache[i];
      // Without this extra reference the descriptions could be freed with the plug-in, and reading
      // their count afterwards would be invalid.
      kept[i]->remember();
      EXPECT_EQ(kept[i]->getNbReference(), 2) << "the cache's reference and ours";
    }
    // A later repaint with a new context finds the same entries.
    r.beginDraw();
    quillSetFont(r.plugin, "verdana", 12, 0);
    EXPECT_EQ(r.plugin->fontCache.size(), 2u);
    r.endDraw();
  }
  // The block's end deleted the plug-in, which took each count from 2 to 1. A second release would
  // have left 0. The forget below gives up the test's own reference, the last one.
  for (VSTGUI::CFontDesc* font : kept) {
    EXPECT_EQ(font->getNbReference(), 1);
    font->forget();
  }
}

TEST(FontCacheTest, NullFaceIsTheEmptyName) {
  RecordingPlugin r;
  r.beginDraw();
  EXPECT_EQ(quillSetFont(r.plugin, nullptr, 11, 0), 1);
  // Another size, so that only the name can make the two calls share an entry.
  EXPECT_EQ(quillSetFont(r.plugin, "", 12, 0), 1);
  ASSERT_EQ(r.plugin->fontCache.size(), 1u);
  EXPECT_STREQ(r.plugin->fontCache[0]->getName(), "");
  r.endDraw();
}

}  // namespace
