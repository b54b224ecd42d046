// The drawing functions reach the current draw context with exactly their
// arguments, and do nothing at all without one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "binding/quill.h"
#include "tests/editor_binding/recording_plugin.h"

namespace {

// One row drives two tests: the first expects the answer and the recorded text inside a repaint,
// the second expects 0 and no recorded call for the same function outside one.
struct DrawingCase {
  const char* name;
  // Returns double so that one table can hold functions that answer 1 for success and those that
  // answer a measurement, such as a text width.
  std::function<double(CQuill*)> call;
  double answer;         // with a draw context
  std::string recorded;  // the one call the context sees, or "" for none
};

// Worked values for the less obvious rows: the out-of-range fill turns 256 into 0, -1 into 255,
// 511 into 255 and 1000 into 1000 - 768 = 232; the point's alpha of 300 becomes 300 - 256 = 44.
// The arc's 0.1 has no exact 32-bit form and comes back as 0.10000000149011612, while 90.5 is
// exact and stays as it is.
std::vector<DrawingCase> drawingCases() {
  return {
      {"draw mode", [](CQuill* p) { return quillSetDrawMode(p, 3); }, 1, "setDrawMode(3)"},
      {"font colour", [](CQuill* p) { return quillSetFontColor(p, 1, 2, 3, 4); }, 1,
       "setFontColor(1,2,3,4)"},
      {"fill colour", [](CQuill* p) { return quillSetFillColor(p, 255, 128, 0, 255); }, 1,
       "setFillColor(255,128,0,255)"},
      // Each channel keeps its low 8 bits, unclamped.
      {"fill colour out of range", [](CQuill* p) { return quillSetFillColor(p, 256, -1, 511, 1000); },
       1, "setFillColor(0,255,255,232)"},
      {"frame colour", [](CQuill* p) { return quillSetFrameColor(p, 10, 20, 30, 40); }, 1,
       "setFrameColor(10,20,30,40)"},
      {"move", [](CQuill* p) { return quillMoveTo(p, 1.5, 2); }, 1, "moveTo(1.5,2)"},
      {"line", [](CQuill* p) { return quillLineTo(p, 3, 4.25); }, 1, "lineTo(3,4.25)"},
      // The angles go to the kit as 32-bit floats.
      {"arc", [](CQuill* p) { return quillDrawArc(p, 1, 2, 3, 4, 0.1, 90.5, 2); }, 1,
       "drawArc(1,2,3,4,0.10000000149011612,90.5,2)"},
      {"rect", [](CQuill* p) { return quillDrawRect(p, 10, 20, 30.5, 40, 1); }, 1,
       "drawRect(10,20,30.5,40,1)"},
      {"ellipse", [](CQuill* p) { return quillDrawEllipse(p, 1, 2, 3, 4, 0); }, 1,
       "drawEllipse(1,2,3,4,0)"},
      {"string box", [](CQuill* p) { return quillDrawStringBox(p, "Box", 1, 2, 3, 4, true, 2); }, 1,
       "drawString(\"Box\",1,2,3,4,1,2)"},
      {"string at", [](CQuill* p) { return quillDrawStringAt(p, "At", 5, 6, false); }, 1,
       "drawStringUTF8(\"At\",5,6,0)"},
      {"string in rect",
       [](CQuill* p) { return quillDrawStringInRect(p, "In", 1, 2, 3, 4, 1, true); }, 1,
       "drawStringUTF8(\"In\",1,2,3,4,1,1)"},
      {"point", [](CQuill* p) { return quillDrawPoint(p, 7, 8, 1, 2, 3, 300); }, 1,
       "drawPoint(7,8,1,2,3,44)"},
      {"string width", [](CQuill* p) { return quillGetStringWidth(p, "abc"); }, 18,
       "getStringWidth(\"abc\")"},
      // The context's own system font until one is set.
      {"font size", [](CQuill* p) { return quillGetFontSize(p); }, 12, ""},
      {"font", [](CQuill* p) { return quillSetFont(p, "Courier New", 11, 0); }, 1,
       "setFont(\"Courier New\",11,0)"},
  };
}

TEST(DrawingTest, EachFunctionMakesItsOneKitCall) {
  for (const DrawingCase& c : drawingCases()) {
    // A new plug-in for each row keeps recorded calls and drawing state from leaking into the next
    // one.
    RecordingPlugin r;
    // Makes the text width predictable: "abc" is 3 characters of 6, hence the 18 in the table.
    r.context->setCharacterWidth(6);
    r.beginDraw();
    EXPECT_EQ(c.call(r.plugin), c.answer) << c.name;
    // An empty text must become an empty list, not a list holding one empty string. Comparing
    // whole lists also catches a function that makes an extra call.
    const std::vector<std::string> expected =
        c.recorded.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.recorded};
    EXPECT_EQ(r.calls(), expected) << c.name;
    r.endDraw();
  }
}

TEST(DrawingTest, WithoutADrawContextOrPlugInNothingIsDrawn) {
  for (const DrawingCase& c : drawingCases()) {
    // beginDraw is left out on purpose, so the plug-in exists but has no current context.
    RecordingPlugin r;
    EXPECT_EQ(c.call(r.plugin), 0) << c.name << " outside a repaint";
    EXPECT_EQ(c.call(nullptr), 0) << c.name << " without a plug-in";
    EXPECT_TRUE(r.calls().empty()) << c.name;
    // A refused setFont must not leave a font in the cache either.
    EXPECT_TRUE(r.plugin->fontCache.empty()) << c.name;
  }
}

TEST(DrawingTest, GetPointAnswersOpaqueBlackAndNeedsAContext) {
  RecordingPlugin r;
  int32_t red = 7, green = 7, blue = 7, alpha = 7;
  EXPECT_EQ(quillGetPoint(r.plugin, 1, 1, &red, &green, &blue, &alpha), 0);
  EXPECT_EQ(red + green + blue + alpha, 28) << "left untouched outside a repaint";
  r.beginDraw();
  for (const double where : {0.0, 350.0, 700.0}) {
    // Seeds the channels again in each round, so values left from the previous point can't pass
    // for this one's answer.
    red = green = blue = alpha = 7;
    EXPECT_EQ(quillGetPoint(r.plugin, where, where / 2, &red, &green, &blue, &alpha), 1);
    EXPECT_EQ(std::vector<int32_t>({red, green, blue, alpha}), std::vector<int32_t>({0, 0, 0, 255}));
  }
  r.endDraw();
}

// The drawing state the functions set is the context's: the next call sees it.
TEST(DrawingTest, StateGoesToTheContext) {
  RecordingPlugin r;
  r.beginDraw();
  quillSetFillColor(r.plugin, 1, 2, 3, 4);
  quillSetDrawMode(r.plugin, 3);
  quillMoveTo(r.plugin, 5, 6);
  // Reads the state back through the context's own getters instead of the recorded calls, so a
  // call that was logged but changed nothing would fail here.
  EXPECT_EQ(r.context->getFillColor(), VSTGUI::CColor::make(1, 2, 3, 4));
  EXPECT_TRUE(r.context->isAntialiased());
  EXPECT_EQ(r.context->getPenPosition(), VSTGUI::CPoint(5, 6));
  r.endDraw();
}

}  // namespace
