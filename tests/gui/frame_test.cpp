// The repaint cycle and mouse dispatch of a frame without a window, and what
// the recording context records.
#include <gtest/gtest.h>

#include "platform/gui/bitmap.h"
#include "platform/gui/frame.h"
#include "platform/gui/recording/recording_context.h"
#include "tests/gui/mouse_log_view.h"

using namespace VSTGUI;

namespace {

// Adds a count of draw calls to the event log of the base class, so one view serves both the
// repaint tests and the mouse tests.
class ProbeView : public MouseLogView {
 public:
  using MouseLogView::MouseLogView;
  void draw(CDrawContext* context) override {
    ++draws;
    context->setFillColor(CColor::make(10, 20, 30, 255));
    context->drawRect(size, kDrawFilled);
  }
  int draws = 0;
};

// Two views that share the edge x = 300 and together cover the whole 701 x 501 frame. Any point
// inside therefore belongs to one of them, and a removed view leaves its area empty.
struct HeadlessFrame : ::testing::Test {
  void SetUp() override {
    frame = new CFrame(CRect(0, 0, 701, 501), nullptr, nullptr);
    left = new ProbeView(CRect(0, 0, 300, 501));
    right = new ProbeView(CRect(300, 0, 701, 501));
    frame->addView(left);
    frame->addView(right);
  }
  // Releases the frame's reference instead of deleting it. The views go with their frame, so the
  // fixture must not release left and right itself.
  void TearDown() override { frame->forget(); }
  CFrame* frame;
  ProbeView* left;
  ProbeView* right;
};

}  // namespace

// Which views get drawn depends on overlap with the invalid rectangle: x from 400 to 420 lies
// within right (300 to 701) and misses left, whose count stays at 1.
TEST_F(HeadlessFrame, InvalidatedViewIsDrawnAtTheNextPaintOnly) {
  RecordingDrawContext context;
  frame->paint(&context);  // the first paint shows everything
  EXPECT_EQ(1, left->draws);
  EXPECT_EQ(1, right->draws);
  EXPECT_FALSE(frame->isDirty());

  frame->paint(&context);  // nothing invalid: nothing drawn
  EXPECT_EQ(1, left->draws);

  right->invalidRect(CRect(400, 10, 420, 30));
  EXPECT_TRUE(frame->isDirty());
  EXPECT_EQ(1, right->draws);  // not before the paint
  // Without this, index 0 below would be a call of the first paint rather than the clip that opens
  // this one.
  context.clearCalls();
  EXPECT_EQ(CRect(400, 10, 420, 30), frame->paint(&context));
  EXPECT_EQ(1, left->draws);
  EXPECT_EQ(2, right->draws);
  ASSERT_FALSE(context.getCalls().empty());
  EXPECT_EQ("setClipRect(400,10,420,30)", context.getCalls()[0].toString());
}

// The invalid area is one bounding rectangle: (10,10,20,20) joined with (650,480,900,900), cut to
// the frame, gives (10,10,701,501). It touches both views, so a single paint draws each once more.
TEST_F(HeadlessFrame, InvalidationsUniteAndStayInsideTheFrame) {
  RecordingDrawContext context;
  frame->paint(&context);
  left->invalidRect(CRect(10, 10, 20, 20));
  right->invalidRect(CRect(650, 480, 900, 900));
  EXPECT_EQ(CRect(10, 10, 701, 501), frame->getDirtyRect());
  frame->invalidRect(CRect(800, 800, 900, 900));  // wholly outside: ignored
  EXPECT_EQ(CRect(10, 10, 701, 501), frame->paint(&context));
  EXPECT_EQ(2, left->draws);
  EXPECT_EQ(2, right->draws);
}

// The first move finds left by position. From the press on, left also gets the move at x = 500 and
// the release at x = 510, though both points lie over right. The release reaches left before the
// capture ends, so only the move at x = 520 is looked up by position again.
TEST_F(HeadlessFrame, PressCapturesTheViewUntilRelease) {
  frame->dispatchMouseMoved(CPoint(100, 5), 0);
  frame->dispatchMouseDown(CPoint(100, 5), kLButton | kShift);
  frame->dispatchMouseMoved(CPoint(500, 6), kLButton);  // dragged over the right view
  frame->dispatchMouseUp(CPoint(510, 7), kLButton);
  frame->dispatchMouseMoved(CPoint(520, 8), 0);
  ASSERT_EQ(4u, left->events.size());
  EXPECT_EQ('m', left->events[0].kind);
  EXPECT_EQ('d', left->events[1].kind);
  EXPECT_EQ(kLButton | kShift, left->events[1].buttons);
  EXPECT_EQ('m', left->events[2].kind);
  EXPECT_EQ(CPoint(500, 6), left->events[2].where);
  EXPECT_EQ('u', left->events[3].kind);
  ASSERT_EQ(1u, right->events.size());
  EXPECT_EQ(CPoint(520, 8), right->events[0].where);
}

TEST_F(HeadlessFrame, CapturedViewRemovedDuringTheDragGetsNoMoreEvents) {
  frame->dispatchMouseDown(CPoint(100, 5), kLButton);
  // An extra reference keeps the view alive past removeView, so its log can still be read; the
  // forget at the end balances it.
  left->remember();
  frame->removeView(left);
  // Nothing lies at x = 101 once left is gone, since right starts at 300, so the frame has no view
  // to hand the event to.
  EXPECT_EQ(kMouseEventNotHandled, frame->dispatchMouseMoved(CPoint(101, 5), kLButton));
  EXPECT_EQ(kMouseEventNotHandled, frame->dispatchMouseUp(CPoint(101, 5), kLButton));
  EXPECT_EQ(1u, left->events.size());
  left->forget();
}

TEST(RecordingContext, RecordsEveryCallWithItsArguments) {
  RecordingDrawContext context;
  context.setCharacterWidth(7);
  CFontDesc* font = new CFontDesc("Courier New", 0, 0);
  context.setDrawMode(kAntialias);
  context.setFillColor(CColor::make(255, 128, 0, 255));
  context.setFrameColor(CColor::make(1, 2, 3, 4));
  // 256 is one past the range of a colour channel and is recorded as 0.
  context.setFontColor(CColor::make(256, 0, 0, 255));
  context.setFont(font, 11, 0);
  EXPECT_EQ(7 * 6, context.getStringWidth("L gain"));
  context.moveTo(CPoint(0.5, 1));
  context.lineTo(CPoint(700, 0));
  context.drawRect(CRect(1, 2, 3.25, 4), kDrawFilled);
  context.drawEllipse(CRect(5, 6, 7, 8), kDrawFilledAndStroked);
  context.drawArc(CRect(0, 0, 10, 10), 90.5f, 180.0f, kDrawStroked);
  context.drawString("ERROR", CRect(0, 0, 50, 20), false, kCenterText);
  context.drawStringUTF8("at", CPoint(3, 4), false);
  context.drawStringUTF8("in", CRect(1, 2, 3, 4), kRightText, true);
  context.drawPoint(CPoint(9, 9), CColor::make(1, 2, 3, 255));
  CBitmap bitmap(2, 2, std::vector<uint32_t>(4, 0xff00ff00u).data());
  bitmap.draw(&context, CRect(10, 20, 12, 22), CPoint(1, 0));
  bitmap.drawAlphaBlend(&context, CRect(10, 20, 12, 22), CPoint(), 128);
  bitmap.drawTransparent(&context, CRect(10, 20, 12, 22));

  // Enumerators and flags are recorded as numbers: kDrawStroked is 0, kDrawFilled 1,
  // kDrawFilledAndStroked 2. In "in",1,2,3,4,2,1 the last two are kRightText and the antialias
  // flag.
  const std::vector<std::string> expected = {
      "setDrawMode(3)",
      "setFillColor(255,128,0,255)",
      "setFrameColor(1,2,3,4)",
      "setFontColor(0,0,0,255)",
      "setFont(\"Courier New\",11,0)",
      "getStringWidth(\"L gain\")",
      "moveTo(0.5,1)",
      "lineTo(700,0)",
      "drawRect(1,2,3.25,4,1)",
      "drawEllipse(5,6,7,8,2)",
      "drawArc(0,0,10,10,90.5,180,0)",
      "drawString(\"ERROR\",0,0,50,20,0,1)",
      "drawStringUTF8(\"at\",3,4,0)",
      "drawStringUTF8(\"in\",1,2,3,4,2,1)",
      "drawPoint(9,9,1,2,3,255)",
      "drawBitmap(10,20,12,22,1,0)",
      "drawAlphaBlend(10,20,12,22,0,0,128)",
      "drawTransparent(10,20,12,22,0,0)",
  };
  EXPECT_EQ(expected, context.getCallStrings());
  // The strings don't tell which bitmap was drawn; the recorded pointer does.
  EXPECT_EQ(&bitmap, context.getCalls().back().object);
  // The pen stays where lineTo left it; the shapes and texts drawn afterwards don't move it.
  EXPECT_EQ(CPoint(700, 0), context.getPenPosition());
  EXPECT_EQ(11, context.getFont()->getSize());
  font->forget();
}

// No image has the number 9999, so the bitmap stays empty with width 0. Drawing it must return
// before touching the context, which is why even a null context is accepted.
TEST(RecordingContext, EmptyBitmapDrawsNothing) {
  RecordingDrawContext context;
  CBitmap missing(CResourceDescription(9999));
  EXPECT_FALSE(missing.isLoaded());
  EXPECT_EQ(0, missing.getWidth());
  missing.draw(&context, CRect(0, 0, 10, 10));
  missing.draw(nullptr, CRect(0, 0, 10, 10));
  EXPECT_TRUE(context.getCalls().empty());
}
