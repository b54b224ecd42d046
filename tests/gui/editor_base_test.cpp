// The editor base: installs itself in its effect, hands out its rectangle,
// releases a frame left open, and hands keys to the open frame's views.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

namespace {

// Logs the keys it gets into a list shared by the views of one test, and uses
// them or not.
class KeyView : public CView {
 public:
  KeyView(std::vector<std::string>* log, const char* name, int32_t result)
      : CView(CRect(0, 0, 10, 10)), log(log), name(name), result(result) {}
  ~KeyView() override { log->push_back(std::string(name) + " deleted"); }
  int32_t onKeyDown(VstKeyCode& key) override { return take("down", key); }
  int32_t onKeyUp(VstKeyCode& key) override { return take("up", key); }

  std::function<void()> whileTaking;

 private:
  int32_t take(const char* kind, const VstKeyCode& key) {
    log->push_back(std::string(name) + " " + kind + " " + std::to_string(key.character) + " " +
                   std::to_string(key.modifier) + " " + std::to_string(key.virt));
    if (whileTaking) whileTaking();
    return result;
  }
  std::vector<std::string>* log;
  const char* name;
  int32_t result;
};

VstKeyCode keyCode(int32_t character, unsigned char virt, unsigned char modifier) {
  VstKeyCode key;
  key.character = character;
  key.virt = virt;
  key.modifier = modifier;
  return key;
}

}  // namespace

TEST(EditorBase, KeysGoToTheOpenFramesViewsTopmostFirstUntilOneUsesThem) {
  std::vector<std::string> log;
  AudioEffect effect(nullptr, 1, 1);
  Editor* editor = new Editor(&effect);
  VstKeyCode key = keyCode('a', 0, 0);
  EXPECT_FALSE(editor->onKeyDown(key)) << "closed";

  CFrame* frame = new CFrame(CRect(0, 0, 10, 10), nullptr, editor);
  editor->attach(frame);
  EXPECT_FALSE(editor->onKeyDown(key)) << "no view";
  frame->addView(new KeyView(&log, "under", 1));
  frame->addView(new KeyView(&log, "over", -1));
  key = keyCode('a', 12, 4);
  EXPECT_TRUE(editor->onKeyDown(key));
  key = keyCode(-5, 255, 0);
  EXPECT_TRUE(editor->onKeyUp(key));
  EXPECT_EQ(log, (std::vector<std::string>{"over down 97 4 12", "under down 97 4 12",
                                           "over up -5 0 255", "under up -5 0 255"}));
  log.clear();
  editor->close();
  EXPECT_EQ(log, (std::vector<std::string>{"over deleted", "under deleted"}));
  key = keyCode('a', 0, 0);
  EXPECT_FALSE(editor->onKeyUp(key)) << "closed again";
  EXPECT_TRUE(editor->setKnobMode(2));
}

// The view that takes a key may close the editor: the frame and its view end
// once the key is through, and the key still counts as used.
TEST(EditorBase, AViewThatClosesTheEditorWhileTakingAKey) {
  std::vector<std::string> log;
  AudioEffect effect(nullptr, 1, 1);
  Editor* editor = new Editor(&effect);
  editor->attach(new CFrame(CRect(0, 0, 10, 10), nullptr, editor));
  KeyView* view = new KeyView(&log, "view", 1);
  view->whileTaking = [&] {
    editor->close();
    log.push_back("closed");
  };
  editor->getFrame()->addView(view);
  VstKeyCode key = keyCode('q', 0, 0);
  EXPECT_TRUE(editor->onKeyDown(key));
  EXPECT_EQ(log, (std::vector<std::string>{"view down 113 0 0", "closed", "view deleted"}));
  EXPECT_FALSE(editor->onKeyUp(key));
}
