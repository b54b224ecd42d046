// CQuill and its factory: creation, forwarding through the AEffect, the
// requests it answers itself, and the order of its teardown.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "binding/quill_plugin.h"
#include "fake_host.h"
#include "platform/gui/font_desc.h"
#include "platform/vst/aeffeditor.h"
#include "recording_table.h"

namespace {
class QuillPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake host and the log outlive a test, so each test starts both afresh.
    FakeHost::get().reset();
    RecordingLog::get() = RecordingLog();
  }
  // Closing through the dispatcher frees the plug-in. A test that closes it itself has to set
  // effect to null, or this would run on freed memory.
  void TearDown() override {
    if (effect) effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
  }
  CQuill* make(const QuillCallbacks& table) {
    // Works for a failed creation as well: quillGetEffect answers null for null, which leaves
    // effect null and teardown with nothing to do.
    CQuill* plugin = quillCreate(&userMarker, &table, FakeHost::callback, 1, 3);
    effect = quillGetEffect(plugin);
    return plugin;
  }
  intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
  }
  std::vector<std::string>& log() { return RecordingLog::get().lines; }

  int userMarker = 0;
  AEffect* effect = nullptr;
};

// Null slots are allowed, so a test fills in just those it needs.
QuillCallbacks emptyTable() {
  QuillCallbacks t;
  std::memset(&t, 0, sizeof(t));
  return t;
}

TEST_F(QuillPluginTest, HostWithoutVersionGetsNoPluginAndNoOnCreate) {
  FakeHost::get().versionAnswer = 0;
  EXPECT_EQ(make(recordingTable()), nullptr);
  EXPECT_TRUE(log().empty());
  // The version request comes before there is an effect to name, so its effect is null, and after
  // the answer 0 nothing more is asked.
  ASSERT_EQ(FakeHost::get().requests.size(), 1u);
  EXPECT_EQ(FakeHost::get().requests[0].opcode, audioMasterVersion);
  EXPECT_EQ(FakeHost::get().requests[0].effect, nullptr);

  QuillCallbacks table = recordingTable();
  EXPECT_EQ(quillCreate(&userMarker, &table, nullptr, 1, 3), nullptr);
  EXPECT_TRUE(log().empty());
}

// A global, because the callbacks are plain function pointers and cannot capture. It starts at -1,
// which differs from the flags expected below, so a callback that did not run would show.
int32_t gFlagsSeenByOnCreate = -1;

TEST_F(QuillPluginTest, ReplacingFlagsAreSetBeforeOnCreate) {
  QuillCallbacks table = emptyTable();
  table.onCreate = [](CQuill* p) { gFlagsSeenByOnCreate = quillGetEffect(p)->flags; };
  CQuill* plugin = make(table);
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(gFlagsSeenByOnCreate, 0x10 | 0x1000);
  EXPECT_EQ(quillGetUser(plugin), &userMarker);
  EXPECT_EQ(effect->magic, kEffectMagic);
  EXPECT_EQ(effect->numPrograms, 1);
  EXPECT_EQ(effect->numParams, 3);
  EXPECT_EQ(effect->object, plugin);
}

TEST_F(QuillPluginTest, NullHandleAnswersNull) {
  EXPECT_EQ(quillGetUser(nullptr), nullptr);
  EXPECT_EQ(quillGetEffect(nullptr), nullptr);
}

TEST_F(QuillPluginTest, EmptyTableAnswersZeroAndDoesNothing) {
  make(emptyTable());
  EXPECT_EQ(effect->getParameter(effect, 0), 0.0f);
  // Points at real data, so the 0 below comes from the empty slot and not from a null pointer.
  void* data = &userMarker;
  EXPECT_EQ(dispatch(effGetChunk, 0, 0, &data), 0);
  EXPECT_EQ(dispatch(effSetChunk, 0, 4, &userMarker), 0);
  // Text that an answer would overwrite; finding it intact proves that nothing was written.
  char name[64] = "untouched";
  EXPECT_EQ(dispatch(effGetEffectName, 0, 0, name), 0);
  EXPECT_STREQ(name, "untouched");
  EXPECT_EQ(dispatch(effGetVendorVersion), 0);
  dispatch(effOpen);
  dispatch(effMainsChanged, 0, 1);
  dispatch(effMainsChanged, 0, 0);
  // Input and output are the same memory. With no processing slot the buffer is left alone and not
  // cleared, so 0.5 stays 0.5.
  float sample = 0.5f;
  float* channels[2] = {&sample, &sample};
  effect->processReplacing(effect, channels, channels, 1);
  double dsample = 0.25;
  double* dchannels[2] = {&dsample, &dsample};
  effect->processDoubleReplacing(effect, dchannels, dchannels, 1);
  EXPECT_EQ(sample, 0.5f);
  EXPECT_EQ(dsample, 0.25);
  // The SDK's own resume still asks for MIDI.
  EXPECT_EQ(FakeHost::get().count(audioMasterWantMidi), 1);
}

TEST_F(QuillPluginTest, ForwardsEachRequestToItsSlotWithTheHostsArguments) {
  make(recordingTable());
  ASSERT_EQ(log(), std::vector<std::string>{"onCreate"});
  log().clear();
  char text[256] = {};
  char newName[] = "renamed";
  float f = 0.0f;
  float* fch[1] = {&f};
  double d = 0.0;
  double* dch[1] = {&d};
  void* chunk = nullptr;
  struct Case {
    std::function<intptr_t()> request;
    const char* line;
    intptr_t answer;
  };
  // The arguments differ within a row, so a swap would show: index 5 and value 2 must come out of
  // getProgramNameIndexed as 2, then 5. The chunk index 7 comes out as 1, since it only says yes
  // or no.
  const Case cases[] = {
      {[&] { return dispatch(effOpen); }, "onOpen", 0},
      {[&] { return dispatch(effMainsChanged, 0, 0); }, "onSuspend", 0},
      {[&] { return dispatch(effMainsChanged, 0, 1); }, "onResume", 0},
      {[&] { return dispatch(effGetVendorVersion); }, "getVendorVersion", 7},
      {[&] { return dispatch(effGetVendorString, 0, 0, text); }, "getVendorString", 1},
      {[&] { return dispatch(effGetProductString, 0, 0, text); }, "getProductString", 1},
      {[&] { return dispatch(effGetEffectName, 0, 0, text); }, "getEffectName", 1},
      {[&] { return dispatch(effGetProgramName, 0, 0, text); }, "getProgramName", 0},
      {[&] { return dispatch(effSetProgramName, 0, 0, newName); }, "setProgramName renamed", 0},
      {[&] { return dispatch(effGetProgramNameIndexed, 5, 2, text); }, "getProgramNameIndexed 2 5", 1},
      {[&] { return dispatch(effGetParamName, 2, 0, text); }, "getParameterName 2", 0},
      {[&] { return dispatch(effGetParamLabel, 1, 0, text); }, "getParameterLabel 1", 0},
      {[&] { return dispatch(effGetParamDisplay, 0, 0, text); }, "getParameterDisplay 0", 0},
      {[&] { return dispatch(effGetChunk, 1, 0, &chunk); }, "getChunk 1", 12},
      {[&] { return dispatch(effGetChunk, 0, 0, &chunk); }, "getChunk 0", 12},
      {[&] { return dispatch(effSetChunk, 7, 40, text); }, "setChunk 40 1", 41},
      {[&] {
         effect->processReplacing(effect, fch, fch, 64);
         return intptr_t(0);
       },
       "processReplacing 64", 0},
      {[&] {
         effect->processDoubleReplacing(effect, dch, dch, 32);
         return intptr_t(0);
       },
       "processDoubleReplacing 32", 0},
      {[&] {
         effect->setParameter(effect, 3, 0.3f);
         return intptr_t(0);
       },
       // The host's float, widened exactly: not 0.3.
       "setParameter 3 0.30000001192092896", 0},
      {[&] { return static_cast<intptr_t>(effect->getParameter(effect, 4) == 0.1f); },
       "getParameter 4", 1},
  };
  for (const Case& c : cases) {
    // Cleared for each row, so the comparison also proves that no second slot was called.
    log().clear();
    EXPECT_EQ(c.request(), c.answer) << c.line;
    EXPECT_EQ(log(), std::vector<std::string>{c.line});
  }
  log().clear();
  dispatch(effClose);
  // The plug-in is gone; null keeps TearDown from closing it again.
  effect = nullptr;
  EXPECT_EQ(log(), (std::vector<std::string>{"onClose", "onDestroy"}));
}

TEST_F(QuillPluginTest, ResumeRunsTheSdkResumeFirst) {
  QuillCallbacks table = emptyTable();
  table.onResume = [](CQuill*) {
    // Writes how often the host has been asked for MIDI at this moment: "1" means the SDK's resume
    // has already run, "0" would mean the callback came first.
    RecordingLog::get().lines.push_back(std::to_string(FakeHost::get().count(audioMasterWantMidi)));
  };
  make(table);
  dispatch(effMainsChanged, 0, 1);
  EXPECT_EQ(log(), std::vector<std::string>{"1"});
}

TEST_F(QuillPluginTest, CanDoKnowsOnlyReceivingMidiExactly) {
  make(emptyTable());
  // The near misses differ in case, by one extra letter or in direction, so only a full,
  // case-sensitive match passes.
  const std::pair<const char*, intptr_t> cases[] = {
      {"receiveVstMidiEvent", 1},   {"ReceiveVstMidiEvent", -1}, {"receiveVstMidiEvents", -1},
      {"sendVstMidiEvent", -1},     {"receiveVstEvents", -1},    {"", -1},
  };
  for (const auto& c : cases) {
    // The dispatcher takes a writable pointer, hence the copy. For the empty text the address is
    // that of the terminator, which is still a valid string.
    std::string text = c.first;
    EXPECT_EQ(dispatch(effCanDo, 0, 0, &text[0]), c.second) << c.first;
  }
}

VstMidiEvent midiEvent(int32_t delta, uint8_t status, uint8_t d1, uint8_t d2) {
  VstMidiEvent e;
  std::memset(&e, 0, sizeof(e));
  e.type = kVstMidiType;
  e.byteSize = sizeof(e);
  e.deltaFrames = delta;
  e.midiData[0] = static_cast<char>(status);
  e.midiData[1] = static_cast<char>(d1);
  e.midiData[2] = static_cast<char>(d2);
  return e;
}

TEST_F(QuillPluginTest, MidiRingKeepsMidiEventsOnly) {
  CQuill* plugin = make(emptyTable());
  // The nines show that reading an empty ring writes zeros over the outputs.
  int32_t v[4] = {9, 9, 9, 9};
  EXPECT_EQ(quillReceiveMidi(plugin, &v[0], &v[1], &v[2], &v[3]), 0);
  EXPECT_EQ(std::vector<int32_t>(v, v + 4), std::vector<int32_t>(4, 0));

  VstEvents empty;
  std::memset(&empty, 0, sizeof(empty));
  EXPECT_EQ(dispatch(effProcessEvents, 0, 0, &empty), 1);
  EXPECT_EQ(plugin->midiWritePos, 0);

  VstMidiSysexEvent sysex;
  std::memset(&sysex, 0, sizeof(sysex));
  sysex.type = kVstSysExType;
  sysex.byteSize = sizeof(sysex);
  // The last byte has its top bit set: read back as 240 and not -16, it proves that the bytes come
  // out unsigned.
  VstMidiEvent note = midiEvent(17, 0x90, 60, 0xF0);
  VstEvents list;
  std::memset(&list, 0, sizeof(list));
  list.numEvents = 2;
  list.events[0] = reinterpret_cast<VstEvent*>(&sysex);
  list.events[1] = reinterpret_cast<VstEvent*>(&note);
  EXPECT_EQ(dispatch(effProcessEvents, 0, 0, &list), 1);
  // The SysEx event is skipped, so a list of two events moves the position by one.
  EXPECT_EQ(plugin->midiWritePos, 1);
  EXPECT_EQ(std::memcmp(&plugin->midiRing[0], &note, sizeof(note)), 0);

  EXPECT_EQ(quillReceiveMidi(plugin, &v[0], &v[1], &v[2], &v[3]), 1);
  EXPECT_EQ(std::vector<int32_t>(v, v + 4), (std::vector<int32_t>{17, 0x90, 60, 0xF0}));
  // Reading takes the event out, so a second read finds nothing.
  EXPECT_EQ(quillReceiveMidi(plugin, &v[0], &v[1], &v[2], &v[3]), 0);
  EXPECT_EQ(quillReceiveMidi(nullptr, &v[0], &v[1], &v[2], &v[3]), 0);
}

TEST_F(QuillPluginTest, FullRingCyclesAndKeepsTheLatestEvents) {
  CQuill* plugin = make(emptyTable());
  VstMidiEvent note = midiEvent(0, 0x90, 0, 1);
  VstEvents list;
  std::memset(&list, 0, sizeof(list));
  list.numEvents = 1;
  list.events[0] = reinterpret_cast<VstEvent*>(&note);
  for (int i = 0; i < kMidiRingSize; ++i) {
    // The list points at this one note, which is changed in place, so the ring must hold copies
    // for different deltas to come out.
    note.deltaFrames = i;
    dispatch(effProcessEvents, 0, 0, &list);
  }
  // After as many events as there are slots, the write position has wrapped back to the start.
  EXPECT_EQ(plugin->midiWritePos, 0);
  // Nothing read meanwhile: the oldest event gave way, the other 999 wait.
  int32_t delta = -1, s, a, b;
  int read = 0;
  while (quillReceiveMidi(plugin, &delta, &s, &a, &b)) {
    // Deltas 0 to 999 went in and 0 gave way, so the first read finds 1 and the last 999.
    EXPECT_EQ(delta, read + 1);
    ++read;
  }
  // The ring holds one unread event fewer than it has slots.
  EXPECT_EQ(read, kMidiRingSize - 1);
}

// Records its own release in the shared log.
class LoggedFont : public VSTGUI::CFontDesc {
 public:
  explicit LoggedFont(const char* name) : VSTGUI::CFontDesc(name) {}
  void forget() override {
    // Logs first, because the base call may free the font and getName needs it alive.
    RecordingLog::get().lines.push_back(std::string("forget ") + getName());
    VSTGUI::CFontDesc::forget();
  }
};

class LoggedEditor : public AEffEditor {
 public:
  ~LoggedEditor() override { RecordingLog::get().lines.push_back("editor deleted"); }
};

TEST_F(QuillPluginTest, TeardownReleasesFontsThenRuntimeThenEditor) {
  QuillCallbacks table = emptyTable();
  table.onDestroy = [](CQuill*) { RecordingLog::get().lines.push_back("onDestroy"); };
  CQuill* plugin = make(table);
  // The cache takes over the test's reference: teardown calls forget on each font, in the order
  // they were added.
  plugin->fontCache.push_back(new LoggedFont("first"));
  plugin->fontCache.push_back(new LoggedFont("second"));
  plugin->setEditor(new LoggedEditor);
  dispatch(effClose);
  effect = nullptr;
  // The editor goes after the fonts and after onDestroy, so its destructor must not use what
  // either has released. The onClose slot is empty in this table and leaves no line.
  EXPECT_EQ(log(), (std::vector<std::string>{"forget first", "forget second", "onDestroy",
                                             "editor deleted"}));
}
}  // namespace
