// The editor's open and close orders in a real window on every platform: open,
// idle, close and open again in any order, a second open without a close, the
// plug-in destroyed with its editor open, repaints reaching the runtime with
// the whole size, and the host's key requests reaching the runtime while the
// window is open, one of them closing it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "binding/quill_view.h"
#include "platform/gui/vstgui.h"
#include "runtime/kelvo.h"
#include "runtime/kelvo_handlers.h"
#include "tests/editor_binding/window_fixture.h"

namespace {

using VSTGUI::CRect;

TEST_F(WindowEditorTest, IdleReachesTheRuntimeOnlyWhileOpen) {
  dispatch(effEditIdle);
  EXPECT_TRUE(log().empty()) << "before the first open";
  ASSERT_TRUE(open());
  EXPECT_EQ(children(), 1);
  dispatch(effEditIdle);
  EXPECT_EQ(log(), std::vector<std::string>({"onIdle", "onDraw 701 501"}));
  dispatch(effEditClose);
  EXPECT_EQ(children(), 0);
  log().clear();
  dispatch(effEditIdle);
  EXPECT_TRUE(log().empty()) << "after a close";
  EXPECT_EQ(quillRedraw(plugin), 0);
}

// A host that opens again without closing gets one window and one view.
TEST_F(WindowEditorTest, SecondOpenReplacesTheFirstFrame) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(open());
  EXPECT_EQ(children(), 1);
  ASSERT_NE(editor->getFrame(), nullptr);
  EXPECT_EQ(editor->getFrame()->getNbViews(), 1);
  EXPECT_EQ(editor->getFrame()->getView(0), editor->view);
  dispatch(effEditIdle);
  EXPECT_EQ(log(), std::vector<std::string>({"onIdle", "onDraw 701 501"}));
}

TEST_F(WindowEditorTest, RedrawInvalidatesTheViewOfTheLatestOpen) {
  ASSERT_TRUE(open());
  dispatch(effEditIdle);
  dispatch(effEditClose);
  ASSERT_TRUE(open());
  dispatch(effEditIdle);
  EXPECT_EQ(children(), 1);
  EXPECT_EQ(editor->getFrame()->getNbViews(), 1);
  EXPECT_FALSE(editor->getFrame()->isDirty());
  log().clear();

  EXPECT_EQ(quillRedraw(plugin), 1);
  EXPECT_EQ(editor->getFrame()->getDirtyRect(), CRect(0, 0, 701, 501));
  dispatch(effEditIdle);
  EXPECT_EQ(log(), std::vector<std::string>({"onIdle", "onDraw 701 501"}));
}

TEST_F(WindowEditorTest, SmallRepaintStillDrawsWithTheWholeSize) {
  static CRect clip;
  plugin->callbacks.onDraw = [](CQuill* p, double width, double height) {
    RecordingLog::get().lines.push_back("onDraw " + std::to_string(int(width)) + " " +
                                        std::to_string(int(height)));
    clip = p->drawContext->getClipRect();
  };
  ASSERT_TRUE(open());
  dispatch(effEditIdle);
  log().clear();
  editor->view->invalidRect(CRect(5, 5, 15, 15));
  dispatch(effEditIdle);
  EXPECT_EQ(log(), std::vector<std::string>({"onIdle", "onDraw 701 501"}));
  EXPECT_EQ(clip, CRect(5, 5, 15, 15));
}

// The host may end the plug-in with its editor open: the window is gone by
// the time the runtime is destroyed, and nothing reaches the runtime after.
TEST_F(WindowEditorTest, DestroyedWithTheEditorOpen) {
  static WindowEditorTest* self;
  self = this;
  plugin->callbacks.onDestroy = [](CQuill*) {
    RecordingLog::get().lines.push_back("onDestroy with " +
                                        std::to_string(self->children()) + " windows");
  };
  ASSERT_TRUE(open());
  dispatch(effEditIdle);
  log().clear();
  dispatch(effClose);  // deletes the plug-in
  plugin = nullptr;
  EXPECT_EQ(log(), std::vector<std::string>({"onClose", "onDestroy with 0 windows"}));
  EXPECT_EQ(children(), 0);
}

// Character from the index, virtual key from the value (its low byte), the
// modifier bits from the float (none when it is no byte).
TEST_F(WindowEditorTest, KeysReachTheRuntimeOnlyWhileOpen) {
  EXPECT_EQ(key(effEditKeyDown, 'a', 3, 2.0f), 0) << "before the first open";
  ASSERT_TRUE(open());
  dispatch(effEditIdle);
  log().clear();
  EXPECT_EQ(key(effEditKeyDown, 'a', 3, 2.0f), 1);
  EXPECT_EQ(key(effEditKeyUp, 'a', 3, 2.0f), 1);
  EXPECT_EQ(key(effEditKeyDown, -7, 0x1FF, 300.0f), 1);
  EXPECT_EQ(key(effEditKeyUp, 0, 0, std::nanf("")), 1);
  EXPECT_EQ(key(effEditKeyDown, 0x10000, 0, 255.5f), 1);
  EXPECT_EQ(log(), std::vector<std::string>({"onKeyDown 97 2 3", "onKeyUp 97 2 3",
                                             "onKeyDown -7 0 255", "onKeyUp 0 0 0",
                                             "onKeyDown 65536 255 0"}));
  plugin->callbacks.onKeyDown = nullptr;
  plugin->callbacks.onKeyUp = nullptr;
  EXPECT_EQ(key(effEditKeyDown, 'b', 0, 0.0f), 1) << "used also without a handler";
  EXPECT_EQ(key(effEditKeyUp, 'b', 0, 0.0f), 1);
  dispatch(effEditClose);
  log().clear();
  EXPECT_EQ(key(effEditKeyDown, 'a', 3, 2.0f), 0) << "after a close";
  EXPECT_EQ(key(effEditKeyUp, 'a', 3, 2.0f), 0);
  EXPECT_TRUE(log().empty());
}

// A handler that has the host close the editor while it takes a key: the key
// counts as used, and the next one finds the editor closed.
TEST_F(WindowEditorTest, KeyThatClosesTheEditor) {
  static AEffect* self;
  self = effect;
  plugin->callbacks.onKeyDown = [](CQuill*, int32_t, int32_t, int32_t) {
    self->dispatcher(self, effEditClose, 0, 0, nullptr, 0.0f);
    RecordingLog::get().lines.push_back("closed");
  };
  ASSERT_TRUE(open());
  dispatch(effEditIdle);
  log().clear();
  EXPECT_EQ(key(effEditKeyDown, 'x', 0, 0.0f), 1);
  EXPECT_EQ(key(effEditKeyUp, 'x', 0, 0.0f), 0);
  EXPECT_EQ(log(), std::vector<std::string>({"closed"}));
  EXPECT_EQ(children(), 0);
  dispatch(effEditIdle);
  ASSERT_TRUE(open()) << "and it opens again";
  EXPECT_EQ(key(effEditKeyUp, 'x', 0, 0.0f), 1);
}

// The plug-in as the library makes it, whose key handlers are empty.
TEST_F(WindowEditorTest, TheProductUsesKeysWhileItsEditorIsOpen) {
  AEffect* product = kelvoInstantiate(kelvoCreateEffect(), FakeHost::callback);
  ASSERT_NE(product, nullptr);
  auto call = [&](int32_t opcode, int32_t index, void* ptr) {
    return product->dispatcher(product, opcode, index, 0, ptr, 0.0f);
  };
  EXPECT_EQ(call(effEditKeyDown, 'a', nullptr), 0);
  ASSERT_EQ(call(effEditOpen, 0, window->handle()), 1);
  call(effEditIdle, 0, nullptr);
  EXPECT_EQ(call(effEditKeyDown, 'a', nullptr), 1);
  EXPECT_EQ(call(effEditKeyUp, 'a', nullptr), 1);
  call(effEditClose, 0, nullptr);
  EXPECT_EQ(call(effEditKeyUp, 'a', nullptr), 0);
  call(effClose, 0, nullptr);
}

}  // namespace
