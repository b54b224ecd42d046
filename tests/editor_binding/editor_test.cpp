// The editor as the host sees it (size, flags, requests in any order) and the
// view's forwarding, on frames without a window; then a plug-in whose editor
// cannot open for want of a display, which still processes audio.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "binding/quill_editor.h"
#include "binding/quill_plugin.h"
#include "binding/quill_view.h"
#include "platform/gui/recording/recording_context.h"
#include "platform/gui/vstgui.h"
#include "runtime/kelvo.h"
#include "runtime/kelvo_handlers.h"
#include "tests/binding/fake_host.h"
#include "tests/binding/recording_table.h"

namespace {

using VSTGUI::CPoint;
using VSTGUI::CRect;

// Hands out a reference, so clearing it empties the very log that the callbacks write to.
std::vector<std::string>& log() { return RecordingLog::get().lines; }

// Gives each test a plug-in built on the recording table and the fake host. Both the host and the
// log outlive a single test, so SetUp resets them before creating anything.
struct EditorTest : ::testing::Test {
  void SetUp() override {
    FakeHost::get().reset();
    log().clear();
    table = recordingTable();
    plugin = quillCreate(nullptr, &table, FakeHost::callback, 1, 0);
    ASSERT_NE(plugin, nullptr);
    effect = quillGetEffect(plugin);
    // Drops whatever creation logged, so that a test sees only the lines it caused itself.
    log().clear();
  }
  // GoogleTest runs this even after a failed ASSERT in SetUp; the pointer is then null, and
  // deleting null does nothing.
  void TearDown() override { delete plugin; }
  // Sends index, value and float as zero, because the requests in these tests need at most the
  // pointer.
  intptr_t dispatch(int32_t opcode, void* ptr = nullptr) {
    return effect->dispatcher(effect, opcode, 0, 0, ptr, 0.0f);
  }

  QuillCallbacks table;
  CQuill* plugin = nullptr;
  AEffect* effect = nullptr;
};

TEST_F(EditorTest, MadeOnceWithTheSizeTheHostReads) {
  int32_t width = -1, height = -1;
  ERect* rect = nullptr;
  EXPECT_EQ(quillGetEditorSize(plugin, &width, &height), 0);
  EXPECT_EQ(width + height, -2) << "left untouched without an editor";
  EXPECT_EQ(quillRedraw(plugin), 0);
  EXPECT_EQ(dispatch(effEditGetRect, &rect), 0);
  // The editor flag must be missing until an editor has been made; the same field is compared as a
  // whole after that.
  EXPECT_EQ(effect->flags & effFlagsHasEditor, 0);

  EXPECT_EQ(quillEnsureEditor(plugin, 701, 501), 1);
  EXPECT_EQ(effect->flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsCanDoubleReplacing);
  ASSERT_EQ(dispatch(effEditGetRect, &rect), 1);
  ASSERT_NE(rect, nullptr);
  // The rectangle's order is top, left, bottom, right, so the height 501 comes before the width
  // 701.
  EXPECT_EQ(std::vector<int>({rect->top, rect->left, rect->bottom, rect->right}),
            std::vector<int>({0, 0, 501, 701}));

  EXPECT_EQ(quillEnsureEditor(plugin, 800, 600), 0) << "the first editor stays";
  EXPECT_EQ(quillGetEditorSize(plugin, &width, &height), 1);
  EXPECT_EQ(width, 701);
  EXPECT_EQ(height, 501);
  // An editor now exists but has no open window, so there is still nothing to redraw.
  EXPECT_EQ(quillRedraw(plugin), 0) << "closed";

  EXPECT_EQ(quillEnsureEditor(nullptr, 701, 501), 0);
  EXPECT_EQ(quillGetEditorSize(nullptr, &width, &height), 0);
  EXPECT_EQ(quillRedraw(nullptr), 0);
}

// Close without open, idle while closed, an open that finds no window: all
// harmless, and the editor stays closed.
TEST_F(EditorTest, RequestsInAnyOrderWithoutAWindow) {
  ASSERT_EQ(quillEnsureEditor(plugin, 701, 501), 1);
  dispatch(effEditClose);
  dispatch(effEditIdle);
  EXPECT_EQ(dispatch(effEditOpen, nullptr), 0) << "no parent window";
  dispatch(effEditIdle);
  EXPECT_EQ(quillRedraw(plugin), 0);
  CQuillEditor* editor = quillEditorOf(plugin);
  EXPECT_EQ(editor->getFrame(), nullptr);
  EXPECT_EQ(editor->view, nullptr);
  EXPECT_FALSE(editor->isOpen());
  dispatch(effEditClose);
  dispatch(effEditClose);
  // The streamed text is evaluated only when the check fails, and the log then has at least one
  // line, so front() is never called on an empty log.
  EXPECT_TRUE(log().empty()) << "no handler runs for a closed editor: " << log().front();
}

// A view in a frame without a window, painted by hand.
struct ViewTest : EditorTest {
  void SetUp() override {
    // Comes first because the view below is built with the plug-in pointer.
    EditorTest::SetUp();
    frame = new VSTGUI::CFrame(CRect(0, 0, 701, 501), nullptr, nullptr);
    view = new CQuillView(CRect(0, 0, 701, 501), plugin);
    frame->addView(view);
    // Discards the area marked dirty so far, so that the first paint covers only what the test
    // itself invalidates.
    frame->takeDirtyRect();
  }
  void TearDown() override {
    // Goes before the base TearDown, since the view was given a pointer to the plug-in that is
    // deleted there. The view was added to the frame and is not released separately.
    frame->forget();
    context->forget();
    EditorTest::TearDown();
  }
  VSTGUI::CFrame* frame = nullptr;
  CQuillView* view = nullptr;
  VSTGUI::RecordingDrawContext* context = new VSTGUI::RecordingDrawContext;
};

TEST_F(ViewTest, DrawsTheWholeSizeWithTheContextCurrentForTheCallOnly) {
  // Static so that the captureless lambda can write to it. It outlives the test, hence the reset
  // to null on the next line.
  static VSTGUI::CDrawContext* seen;
  seen = nullptr;
  plugin->callbacks.onDraw = [](CQuill* p, double width, double height) {
    RecordingLog::get().lines.push_back("onDraw " + std::to_string(int(width)) + " " +
                                        std::to_string(int(height)));
    seen = p->drawContext;
    quillDrawRect(p, 1, 2, 3, 4, 1);
  };
  // Marks only 10 by 10 units. Paint reports that small area, yet the handler must still be told
  // 701 by 501.
  view->invalidRect(CRect(10, 10, 20, 20));
  EXPECT_EQ(frame->paint(context), CRect(10, 10, 20, 20));
  EXPECT_EQ(log(), std::vector<std::string>({"onDraw 701 501"})) << "a small area, the whole size";
  EXPECT_EQ(seen, context);
  // The pointer must be cleared after the handler returns; if it stayed set, drawing calls outside
  // a repaint would no longer be refused.
  EXPECT_EQ(plugin->drawContext, nullptr);
  EXPECT_EQ(context->getCallStrings().back(), "drawRect(1,2,3,4,1)");

  // Without a handler the paint must still go through; the log stays at the single line from
  // before.
  plugin->callbacks.onDraw = nullptr;
  view->invalid();
  frame->paint(context);
  EXPECT_EQ(log().size(), 1u);
}

TEST_F(ViewTest, PassesMouseAndKeysOnAndAlwaysTakesThem) {
  // Together these two flags are the 18 in the expected mouse lines.
  const int32_t bits = VSTGUI::kLButton | VSTGUI::kShift;
  EXPECT_EQ(frame->dispatchMouseMoved(CPoint(5, 6), 0), VSTGUI::kMouseEventHandled);
  EXPECT_EQ(frame->dispatchMouseDown(CPoint(20, 30.5), bits), VSTGUI::kMouseEventHandled);
  EXPECT_EQ(frame->dispatchMouseUp(CPoint(21, 31), bits), VSTGUI::kMouseEventHandled);
  // The handlers receive character, modifier, virtual key, which is not the order of this
  // structure: {65, 4, 3} is logged as "65 3 4".
  VstKeyCode key = {65, 4, 3};  // character, virtual key, modifier
  EXPECT_EQ(view->onKeyDown(key), 1);
  EXPECT_EQ(view->onKeyUp(key), 1);
  EXPECT_EQ(log(), std::vector<std::string>({"onMouseMoved 5 6 0", "onMouseDown 20 30.5 18",
                                             "onMouseUp 21 31 18", "onKeyDown 65 3 4",
                                             "onKeyUp 65 3 4"}));

  // Empties every slot at once, so the events below meet null handlers and must still be reported
  // as handled.
  std::memset(&plugin->callbacks, 0, sizeof(plugin->callbacks));
  log().clear();
  EXPECT_EQ(frame->dispatchMouseDown(CPoint(1, 1), bits), VSTGUI::kMouseEventHandled);
  EXPECT_EQ(frame->dispatchMouseUp(CPoint(1, 1), bits), VSTGUI::kMouseEventHandled);
  EXPECT_EQ(view->onKeyDown(key), 1);
  EXPECT_TRUE(log().empty());
}

#ifndef _WIN32  // an X display is a Linux build's fact; Windows always has its desktop
// The whole plug-in where no X display can be reached: the editor does not
// open, and everything else works.
TEST(NoDisplayTest, EditorStaysClosedAndAudioStillRuns) {
  const char* display = std::getenv("DISPLAY");
  // Copied before setenv, which may invalidate the text that getenv returned. Afterwards the old
  // pointer serves only to tell whether the variable was set.
  const std::string saved = display ? display : "";
  setenv("DISPLAY", ":4242", 1);
  FakeHost::get().reset();
  AEffect* effect = kelvoInstantiate(kelvoCreateEffect(), FakeHost::callback);
  ASSERT_NE(effect, nullptr);
  auto dispatch = [&](int32_t opcode, intptr_t value = 0, void* ptr = nullptr) {
    return effect->dispatcher(effect, opcode, 0, value, ptr, 0.0f);
  };
  EXPECT_EQ(effect->flags, 0x1031);
  dispatch(effOpen);
  dispatch(effMainsChanged, 1);
  // Passes a parent other than null, unlike the earlier test, so that the request is not turned
  // down for lack of a parent.
  EXPECT_EQ(dispatch(effEditOpen, 0, reinterpret_cast<void*>(uintptr_t(0x400001))), 0);
  dispatch(effEditIdle);

  std::vector<float> left(512), right(512);
  // Both channels carry the same half-scale sine, about four periods over the 512 samples.
  for (size_t i = 0; i < left.size(); ++i) left[i] = right[i] = 0.5f * std::sin(0.05f * i);
  float* channels[] = {left.data(), right.data()};
  // The same arrays serve as input and output, so afterwards left holds the processed signal.
  effect->processReplacing(effect, channels, channels, 512);
  double energy = 0;
  for (float v : left) {
    ASSERT_TRUE(std::isfinite(v));
    energy += v * v;
  }
  EXPECT_GT(energy, 0.0);

  // Shuts down in reverse order: editor, processing, then the effect. effClose must come last
  // because the effect may not be used after it.
  dispatch(effEditClose);
  dispatch(effMainsChanged, 0);
  dispatch(effClose);
  // The environment belongs to the whole process, so later tests need the old state back. The
  // saved text is empty both for an unset and for an empty variable, so the pointer decides
  // between restoring and removing.
  if (display)
    setenv("DISPLAY", saved.c_str(), 1);
  else
    unsetenv("DISPLAY");
}
#endif

}  // namespace
