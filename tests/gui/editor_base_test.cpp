// The editor base: installs itself in its effect, hands out its rectangle,
// and releases a frame left open.
#include <gtest/gtest.h>

#include "platform/gui/aeffguieditor.h"
#include "platform/vst/audioeffect.h"

using namespace VSTGUI;

namespace {

class Editor : public AEffGUIEditor {
 public:
  explicit Editor(AudioEffect* effect) : AEffGUIEditor(effect) {
    rect.bottom = 501;
    rect.right = 701;
  }
  void attach(CFrame* newFrame) { frame = newFrame; }
};

}  // namespace

TEST(EditorBase, InstallsItselfAndGivesItsRectangle) {
  AudioEffect effect(nullptr, 1, 1);
  Editor* editor = new Editor(&effect);  // the effect deletes it
  EXPECT_EQ(editor, effect.getEditor());
  EXPECT_TRUE(effect.getAeffect()->flags & effFlagsHasEditor);
  ERect* rect = nullptr;
  ASSERT_TRUE(editor->getRect(&rect));
  EXPECT_EQ(0, rect->top);
  EXPECT_EQ(0, rect->left);
  EXPECT_EQ(501, rect->bottom);
  EXPECT_EQ(701, rect->right);
  EXPECT_FALSE(editor->getRect(nullptr));
  EXPECT_EQ(nullptr, editor->getFrame());
  editor->idle();  // closed: nothing to do
}

TEST(EditorBase, DestructionReleasesAFrameStillOpen) {
  int deleted = 0;
  struct Counted : CView {
    Counted(int* d) : CView(CRect(0, 0, 1, 1)), d(d) {}
    ~Counted() override { ++*d; }
    int* d;
  };
  {
    AudioEffect effect(nullptr, 1, 1);
    Editor* editor = new Editor(&effect);
    CFrame* frame = new CFrame(CRect(0, 0, 701, 501), nullptr, editor);
    frame->addView(new Counted(&deleted));
    editor->attach(frame);
  }
  EXPECT_EQ(1, deleted);
}

TEST(EditorBase, CloseReleasesTheFrame) {
  AudioEffect effect(nullptr, 1, 1);
  Editor* editor = new Editor(&effect);
  editor->attach(new CFrame(CRect(0, 0, 10, 10), nullptr, editor));
  editor->close();
  EXPECT_EQ(nullptr, editor->getFrame());
  editor->close();  // twice is harmless
}
