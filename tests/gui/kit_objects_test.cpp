// Reference counting, view ownership, colour packing and the font rule of the
// draw context.
#include <gtest/gtest.h>

#include "platform/gui/color.h"
#include "platform/gui/frame.h"
#include "platform/gui/recording/recording_context.h"

using namespace VSTGUI;

namespace {

// Counts its own deletions so ownership can be checked from outside.
class CountedView : public CView {
 public:
  // The counter stays the test's own and must outlive the view, as the destructor writes through
  // this pointer.
  CountedView(const CRect& size, int* deleted) : CView(size), deleted(deleted) {}
  ~CountedView() override { ++*deleted; }

 private:
  int* deleted;
};

}  // namespace

TEST(KitObjects, ReferenceCountDeletesAtZero) {
  int deleted = 0;
  CView* view = new CountedView(CRect(0, 0, 10, 10), &deleted);
  // A new object starts with one reference, held by whoever created it.
  EXPECT_EQ(1, view->getNbReference());
  view->remember();
  EXPECT_EQ(2, view->getNbReference());
  view->forget();
  EXPECT_EQ(0, deleted);
  // This gives up the last reference, so `view` dangles from here on and only the counter may be
  // read.
  view->forget();
  EXPECT_EQ(1, deleted);
}

TEST(KitObjects, FrameTakesOverTheViewAndDeletesItWhenReleased) {
  int deleted = 0;
  CFrame* frame = new CFrame(CRect(0, 0, 701, 501), nullptr, nullptr);
  CView* view = new CountedView(CRect(0, 0, 701, 501), &deleted);
  ASSERT_TRUE(frame->addView(view));
  EXPECT_EQ(1, view->getNbReference());  // the creation reference, now the frame's
  EXPECT_EQ(frame, view->getFrame());
  EXPECT_EQ(1, frame->getNbViews());
  // The test does not forget the view itself: its single reference went to the frame, and a second
  // release would hit a deleted object.
  frame->forget();
  EXPECT_EQ(1, deleted);
}

TEST(KitObjects, AddViewRefusesNullAndViewsThatHaveAParent) {
  int deleted = 0;
  CFrame* first = new CFrame(CRect(0, 0, 10, 10), nullptr, nullptr);
  CFrame* second = new CFrame(CRect(0, 0, 10, 10), nullptr, nullptr);
  CView* view = new CountedView(CRect(0, 0, 10, 10), &deleted);
  EXPECT_FALSE(first->addView(nullptr));
  ASSERT_TRUE(first->addView(view));
  EXPECT_FALSE(second->addView(view));
  // The refused view must not be touched by the frame that refused it, so releasing that frame
  // deletes nothing.
  second->forget();
  EXPECT_EQ(0, deleted);
  EXPECT_TRUE(first->removeView(view));  // releases the frame's reference
  EXPECT_EQ(1, deleted);
  EXPECT_EQ(0, first->getNbViews());
  first->forget();
}

TEST(KitObjects, ViewKeptByAnotherOwnerOutlivesTheFrame) {
  int deleted = 0;
  CFrame* frame = new CFrame(CRect(0, 0, 10, 10), nullptr, nullptr);
  CView* view = new CountedView(CRect(0, 0, 10, 10), &deleted);
  frame->addView(view);
  // The count goes to 2, one for the frame and one for the test, so the frame's end only brings it
  // back to 1.
  view->remember();
  frame->forget();
  EXPECT_EQ(0, deleted);
  // The dying frame has to clear the view's link to it, or the surviving view would point at freed
  // memory.
  EXPECT_EQ(nullptr, view->getFrame());
  view->invalid();  // no frame any more: nothing to tell, nothing to crash
  view->forget();
  EXPECT_EQ(1, deleted);
}

TEST(KitObjects, ColourPacksLowEightBitsWithoutClamping) {
  struct Case {
    int32_t r, g, b, a;
    uint32_t packed;
  };
  // Red takes the lowest byte, then green, blue and alpha. In the last case 0x1ff, 0x100, 0x17f
  // and 0x2ff keep ff, 00, 7f and ff, which read from alpha down to red give 0xff7f00ff.
  const Case cases[] = {
      {255, 128, 0, 255, 0xff0080ffu},
      {256, 0, 0, 255, 0xff000000u},   // 256 packs as 0
      {-1, 0, 0, 0, 0x000000ffu},      // -1 packs as 255
      {0, 0, 0, 0, 0u},
      {1, 2, 3, 4, 1u + 2u * 256u + 3u * 65536u + 4u * 16777216u},
      {0x1ff, 0x100, 0x17f, 0x2ff, 0xff7f00ffu},
  };
  for (const Case& c : cases) {
    const CColor color = CColor::make(c.r, c.g, c.b, c.a);
    EXPECT_EQ(c.packed, color.value) << c.r << "," << c.g << "," << c.b << "," << c.a;
    EXPECT_EQ(c.packed & 0xff, color.red());
    EXPECT_EQ((c.packed >> 8) & 0xff, color.green());
    EXPECT_EQ((c.packed >> 16) & 0xff, color.blue());
    EXPECT_EQ(c.packed >> 24, color.alpha());
  }
}

TEST(KitObjects, ContextStartsWithTheSystemFont) {
  RecordingDrawContext context;
  ASSERT_NE(nullptr, context.getFont());
  EXPECT_GE(context.getFont()->getSize(), 1);
  EXPECT_EQ(CColor::make(0, 0, 0, 255), context.getPoint(CPoint(3, 4)));
}

TEST(KitObjects, SetFontUsesTheDescriptionOrDerivesOne) {
  struct Case {
    CCoord descSize;
    int32_t descStyle;
    CCoord size;
    int32_t style;
    // True when the context must select the very description it was given, false when it must make
    // a new font from it.
    bool itself;
    CCoord wantSize;
    int32_t wantStyle;
  };
  // A size below 1 or a style of -1 means "as in the description". The description itself is
  // chosen if both values are left open or match; otherwise the derived font takes the given
  // values and fills the open ones from the description.
  const Case cases[] = {
      {0, 0, 0, -1, true, 0, 0},         // size below 1, style -1
      {0, 0, 0.5, 0, true, 0, 0},        // below 1, same style
      {12, 1, 12, 1, true, 12, 1},       // same size and style
      {0, 0, 11, 0, false, 11, 0},       // cached size 0: any real size derives
      {12, 0, 0, 2, false, 12, 2},       // style differs: keeps its size
      {12, 2, 14, -1, false, 14, 2},     // size differs: keeps its style
  };
  for (const Case& c : cases) {
    RecordingDrawContext context;
    CFontDesc* desc = new CFontDesc("Courier New", c.descSize, c.descStyle);
    context.setFont(desc, c.size, c.style);
    CFontDesc* chosen = context.getFont();
    EXPECT_EQ(c.itself, chosen == desc) << c.size << " " << c.style;
    EXPECT_STREQ("Courier New", chosen->getName());
    EXPECT_EQ(c.wantSize, chosen->getSize());
    EXPECT_EQ(c.wantStyle, chosen->getStyle());
    // The context holds its own reference either way.
    EXPECT_EQ(c.itself ? 2 : 1, desc->getNbReference());
    // Drops the test's reference while the context is still alive. A description in use lives on
    // until the context ends; one that was only derived from is deleted here.
    desc->forget();
  }
}

TEST(KitObjects, DerivedFontBelongsToTheContextAndCachedOneSurvivesIt) {
  CFontDesc* cached = new CFontDesc("verdana", 0, 0);
  {
    RecordingDrawContext context;
    // Size 11 differs from the cached 0, so the context now holds a derived font; the next call
    // makes it switch back to the cached one.
    context.setFont(cached, 11, 0);
    context.setFont(cached, 0, -1);
    EXPECT_EQ(cached, context.getFont());
    context.setFont(cached, 0, -1);  // selecting the current font again keeps it alive
    // One reference is the test's and one the context's; selecting the font twice must not add a
    // third.
    EXPECT_EQ(2, cached->getNbReference());
    // A null font is ignored and the current one stays selected.
    context.setFont(nullptr);
    EXPECT_EQ(cached, context.getFont());
  }
  // The context gave back its reference at the end of the block, which leaves the test's own.
  EXPECT_EQ(1, cached->getNbReference());
  cached->forget();
}
