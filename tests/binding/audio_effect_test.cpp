// Our VST 2.4 layer's defaults and dispatcher routing, as the plug-in relies
// on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_host.h"
#include "platform/vst/aeffeditor.h"
#include "platform/vst/audioeffectx.h"

namespace {
// Shared by the editor and the effect, so one list shows the order of calls across both,
// destructors included.
std::vector<std::string> gLog;

class ProbeEditor : public AEffEditor {
 public:
  // The four numbers are top, left, bottom and right, which makes a rectangle 701 wide and 501
  // high.
  explicit ProbeEditor(AudioEffect* effect) : AEffEditor(effect) { rect = {0, 0, 501, 701}; }
  ~ProbeEditor() override { gLog.push_back("editor deleted"); }
  bool getRect(ERect** r) override {
    *r = &rect;
    return true;
  }
  bool open(void* parent) override {
    gLog.push_back("open");
    // Runs the base open for its side effects but answers true whatever it returned.
    return AEffEditor::open(parent) || true;
  }
  void close() override { gLog.push_back("close"); }
  void idle() override { gLog.push_back("idle"); }
  bool onKeyDown(VstKeyCode& key) override {
    gLog.push_back("key " + std::to_string(key.character) + " " + std::to_string(key.virt) + " " +
                   std::to_string(key.modifier));
    return true;
  }
  ERect rect;
};

class Probe : public AudioEffectX {
 public:
  // Two programs and four parameters, the counts that the tests below expect in the effect record.
  Probe() : AudioEffectX(FakeHost::callback, 2, 4) {}
  ~Probe() override { gLog.push_back("deleted"); }
  void close() override { gLog.push_back("close effect"); }
  void suspend() override { gLog.push_back("suspend"); }
  void resume() override {
    AudioEffectX::resume();
    gLog.push_back("resume");
  }
  int32_t canDo(char* text) override { return std::string(text) == "receiveVstMidiEvent" ? 1 : -1; }
};

// Goes through the function pointer in the record, the way a host does, instead of calling the C++
// methods.
intptr_t call(AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
              float opt = 0.0f) {
  return e->dispatcher(e, opcode, index, value, ptr, opt);
}

class AudioEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log and the fake host are global and outlive a test, so leftovers would spoil the next
    // one's comparisons.
    gLog.clear();
    FakeHost::get().reset();
  }
};

TEST_F(AudioEffectTest, RecordDefaults) {
  // On the heap, because effClose at the end deletes the effect.
  Probe* p = new Probe;
  AEffect* e = p->getAeffect();
  EXPECT_EQ(e->magic, 0x56737450);  // 'VstP'
  EXPECT_EQ(e->numPrograms, 2);
  EXPECT_EQ(e->numParams, 4);
  EXPECT_EQ(e->object, p);
  EXPECT_EQ(e->flags, 0);
  EXPECT_EQ(e->ioRatio, 1.0f);
  EXPECT_NE(e->processReplacing, nullptr);
  EXPECT_NE(e->processDoubleReplacing, nullptr);
  EXPECT_EQ(call(e, effGetVstVersion), 2400);
  EXPECT_EQ(call(e, effGetPlugCategory), 0);  // unknown
  p->isSynth();
  EXPECT_EQ(call(e, effGetPlugCategory), 2);  // synth
  EXPECT_EQ(p->getSampleRate(), 44100.0f);
  EXPECT_EQ(p->getBlockSize(), 1024);
  EXPECT_EQ(call(e, effClose), 1);
  EXPECT_EQ(gLog, (std::vector<std::string>{"close effect", "deleted"}));
}

TEST_F(AudioEffectTest, ProgramChangesOnlyBelowTheCount) {
  Probe p;
  AEffect* e = p.getAeffect();
  // Of these only 1 is accepted: the count is 2, so 2 and 7 are too high and -1 is too low.
  for (intptr_t program : {1, 2, -1, 7}) call(e, effSetProgram, 0, program);
  EXPECT_EQ(call(e, effGetProgram), 1);
}

TEST_F(AudioEffectTest, MainsChangedResumesAndSuspendsAndResumeAsksForMidi) {
  Probe p;
  AEffect* e = p.getAeffect();
  call(e, effMainsChanged, 0, 1);
  call(e, effMainsChanged, 0, 0);
  EXPECT_EQ(gLog, (std::vector<std::string>{"resume", "suspend"}));
  // One request for the pair of calls: resume asks for MIDI, suspend does not.
  ASSERT_EQ(FakeHost::get().count(audioMasterWantMidi), 1);
  EXPECT_EQ(FakeHost::get().requests.back().opcode, audioMasterWantMidi);
}

TEST_F(AudioEffectTest, EditorRequestsReachTheInstalledEditor) {
  Probe* p = new Probe;
  AEffect* e = p->getAeffect();
  ERect* rect = nullptr;
  EXPECT_EQ(call(e, effEditGetRect, 0, 0, &rect), 0);  // none installed yet
  EXPECT_EQ(call(e, effEditOpen), 0);
  // The effect takes the editor over and deletes it together with itself.
  p->setEditor(new ProbeEditor(p));
  EXPECT_EQ(e->flags & effFlagsHasEditor, effFlagsHasEditor);
  EXPECT_EQ(call(e, effEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->right - rect->left, 701);
  EXPECT_EQ(rect->bottom - rect->top, 501);
  int parent = 0;
  EXPECT_EQ(call(e, effEditOpen, 0, 0, &parent), 1);
  call(e, effEditIdle);
  EXPECT_EQ(call(e, effEditKeyDown, 65, 3, nullptr, 4.0f), 1);
  call(e, effEditClose);
  call(e, effClose);
  // effClose first calls close, then deletes the effect. The editor goes last, after the body of
  // the effect's own destructor has run.
  EXPECT_EQ(gLog, (std::vector<std::string>{"open", "idle", "key 65 3 4", "close", "close effect",
                                            "deleted", "editor deleted"}));
}

TEST_F(AudioEffectTest, RemovingTheEditorClearsTheFlag) {
  Probe p;
  ProbeEditor* editor = new ProbeEditor(&p);
  p.setEditor(editor);
  // Detaching does not delete the editor, so the test still owns it and deletes it below.
  p.setEditor(nullptr);
  EXPECT_EQ(p.getAeffect()->flags & effFlagsHasEditor, 0);
  delete editor;
}
}  // namespace
