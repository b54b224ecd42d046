// The host and transport services of the flat interface, against a host that
// reports a known transport, and the MIDI functions that send to the host.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "binding/quill_plugin.h"
#include "fake_host.h"

namespace {
class QuillHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::get().reset();
    // Fields not set here stay zero. The values differ from one another, so a getter that reads
    // the wrong field fails. In 7/8 a bar lasts 3.5 quarter notes, so 10.5 is the start of the
    // fourth bar and 13.5 lies 3 quarter notes into it.
    std::memset(&time, 0, sizeof(time));
    time.tempo = 120.0;
    time.timeSigNumerator = 7;
    time.timeSigDenominator = 8;
    time.ppqPos = 13.5;
    time.barStartPos = 10.5;
    QuillCallbacks table;
    std::memset(&table, 0, sizeof(table));
    // Logs the plug-in's own handler in the host's request list under -100, a number that stands
    // apart from the host opcodes, so one list shows the order of the two.
    table.setParameter = [](CQuill*, int32_t index, double value) {
      FakeHost::get().requests.push_back({nullptr, -100, index, 0, nullptr, static_cast<float>(value)});
    };
    plugin = quillCreate(nullptr, &table, FakeHost::callback, 1, 1);
    // Drops what creation itself asked, such as the host version, so tests count only their own
    // requests.
    FakeHost::get().requests.clear();
  }
  void TearDown() override { delete plugin; }

  // Needs at least one logged request, since back() on an empty vector is undefined.
  const HostRequest& last() { return FakeHost::get().requests.back(); }

  VstTimeInfo time;
  CQuill* plugin = nullptr;
};

TEST_F(QuillHostTest, SampleRateAndBlockSizeUntilTheHostSetsThem) {
  EXPECT_EQ(quillGetSampleRate(plugin), 44100.0f);
  EXPECT_EQ(quillGetBlockSize(plugin), 1024);
  AEffect* e = quillGetEffect(plugin);
  e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, 48000.0f);
  e->dispatcher(e, effSetBlockSize, 0, 256, nullptr, 0.0f);
  EXPECT_EQ(quillGetSampleRate(plugin), 48000.0f);
  EXPECT_EQ(quillGetBlockSize(plugin), 256);
  // The plug-in keeps the values it was sent, so none of the getters had to ask the host.
  EXPECT_TRUE(FakeHost::get().requests.empty());
}

TEST_F(QuillHostTest, TimeInfoQueriesUseTheirFilterAndField) {
  FakeHost::get().timeInfo = &time;
  // Every flag but the two under test is set, so a query that looked at the wrong bit would answer
  // 1.
  time.flags = ~(kVstTransportPlaying | kVstTransportRecording);
  EXPECT_EQ(quillIsPlaying(plugin), 0);
  // The request's value is the filter: it tells the host which parts of the time info the caller
  // needs.
  EXPECT_EQ(last().value, kVstTransportPlaying);
  EXPECT_EQ(quillIsRecording(plugin), 0);
  EXPECT_EQ(last().value, kVstTransportRecording);
  time.flags = kVstTransportPlaying | kVstTransportRecording | kVstTransportCycleActive;
  EXPECT_EQ(quillIsPlaying(plugin), 1);
  EXPECT_EQ(quillIsRecording(plugin), 1);
  EXPECT_EQ(quillGetTempo(plugin), 120.0);
  EXPECT_EQ(last().value, kVstTempoValid);
  EXPECT_EQ(quillGetPpqPos(plugin), 13.5);
  EXPECT_EQ(last().value, kVstPpqPosValid);
  EXPECT_EQ(quillGetBarStartPos(plugin), 10.5);
  EXPECT_EQ(last().value, kVstBarsValid);
  EXPECT_EQ(last().opcode, audioMasterGetTime);
  // One request per call, nothing cached.
  EXPECT_EQ(FakeHost::get().count(audioMasterGetTime), 7);

  double tempo = 0, num = 0, den = 0;
  EXPECT_EQ(quillGetTimeSignature(plugin, &tempo, &num, &den), 1);
  EXPECT_EQ(last().value, kVstTempoValid | kVstTimeSigValid);
  EXPECT_EQ(tempo, 120.0);
  EXPECT_EQ(num, 7.0);
  EXPECT_EQ(den, 8.0);
  // Null outputs are allowed; the answer still says that time info was there.
  EXPECT_EQ(quillGetTimeSignature(plugin, nullptr, nullptr, nullptr), 1);
  // Seven requests before, and one for each of the two signature calls, even the one with no place
  // for results.
  EXPECT_EQ(FakeHost::get().count(audioMasterGetTime), 9);
}

TEST_F(QuillHostTest, NoTimeInfoGivesZeros) {
  // SetUp left timeInfo null, so the host answers audioMasterGetTime with 0.
  EXPECT_EQ(quillGetTempo(plugin), 0.0);
  EXPECT_EQ(quillIsPlaying(plugin), 0);
  EXPECT_EQ(quillIsRecording(plugin), 0);
  EXPECT_EQ(quillGetPpqPos(plugin), 0.0);
  EXPECT_EQ(quillGetBarStartPos(plugin), 0.0);
  double tempo = -1;
  EXPECT_EQ(quillGetTimeSignature(plugin, &tempo, nullptr, nullptr), 0);
  // A failed call leaves the output as it was, so a caller has to go by the answer and not by the
  // tempo.
  EXPECT_EQ(tempo, -1);
}

TEST_F(QuillHostTest, ShapeSettersWriteTheEffectRecordOnly) {
  AEffect* e = quillGetEffect(plugin);
  EXPECT_EQ(quillSetNumInputs(plugin, 2), 1);
  EXPECT_EQ(quillSetNumOutputs(plugin, 3), 1);
  EXPECT_EQ(quillSetUniqueId(plugin, 6248), 1);
  EXPECT_EQ(quillSetInitialDelay(plugin, 8192), 1);
  EXPECT_EQ(e->numInputs, 2);
  EXPECT_EQ(e->numOutputs, 3);
  EXPECT_EQ(quillGetNumInputs(plugin), 2);
  EXPECT_EQ(quillGetNumOutputs(plugin), 3);
  EXPECT_EQ(e->uniqueID, 6248);
  EXPECT_EQ(e->initialDelay, 8192);
  EXPECT_EQ(quillSetIsSynth(plugin, true), 1);
  EXPECT_EQ(e->flags & effFlagsIsSynth, effFlagsIsSynth);
  quillSetIsSynth(plugin, false);
  EXPECT_EQ(e->flags & effFlagsIsSynth, 0);
  EXPECT_EQ(quillProgramsAreChunks(plugin, true), 1);
  // The two replacing flags are there from creation; the chunk setter adds and removes 0x20 alone.
  EXPECT_EQ(e->flags, 0x10 | 0x20 | 0x1000);
  quillProgramsAreChunks(plugin, false);
  EXPECT_EQ(e->flags, 0x10 | 0x1000);
  // None of the setters tells the host of the change.
  EXPECT_TRUE(FakeHost::get().requests.empty());
}

TEST_F(QuillHostTest, HostQueriesSendTheirOpcodes) {
  FakeHost& host = FakeHost::get();
  // Five is neither 0 nor 1, which tells two kinds of answer apart: ids, versions and the language
  // come back as 5, while the idle, display and text calls answer 1.
  host.defaultAnswer = 5;
  EXPECT_EQ(quillGetCurrentUniqueId(plugin), 5);
  EXPECT_EQ(last().opcode, audioMasterCurrentId);
  EXPECT_EQ(quillMasterIdle(plugin), 1);
  EXPECT_EQ(last().opcode, audioMasterIdle);
  EXPECT_EQ(quillUpdateDisplay(plugin), 1);
  EXPECT_EQ(last().opcode, audioMasterUpdateDisplay);
  char text[64];
  EXPECT_EQ(quillGetHostVendorString(plugin, text), 1);
  EXPECT_EQ(last().opcode, audioMasterGetVendorString);
  EXPECT_EQ(last().ptr, text);
  EXPECT_EQ(quillGetHostProductString(plugin, text), 1);
  EXPECT_EQ(last().opcode, audioMasterGetProductString);
  EXPECT_EQ(quillGetHostVendorVersion(plugin), 5);
  EXPECT_EQ(last().opcode, audioMasterGetVendorVersion);
  EXPECT_EQ(quillGetHostLanguage(plugin), 5);
  EXPECT_EQ(last().opcode, audioMasterGetLanguage);
  // The version has its own setting in the fake host, so the 5 above does not apply to it. A host
  // that reports 0 counts as version 1.
  host.versionAnswer = 2400;
  EXPECT_EQ(quillGetMasterVersion(plugin), 2400);
  host.versionAnswer = 0;
  EXPECT_EQ(quillGetMasterVersion(plugin), 1);
  host.defaultAnswer = 0;
  EXPECT_EQ(quillUpdateDisplay(plugin), 0);
  EXPECT_EQ(quillGetHostVendorString(plugin, text), 0);
}

TEST_F(QuillHostTest, AutomationSetsThePluginFirstThenTellsTheHost) {
  EXPECT_EQ(quillSetParameterAutomated(plugin, 2, 0.3), 1);
  const auto& r = FakeHost::get().requests;
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].opcode, -100);  // the plug-in's own setParameter handler
  EXPECT_EQ(r[0].index, 2);
  // The double 0.3 becomes 0.3f on its way into both records, hence the float literals.
  EXPECT_EQ(r[0].opt, 0.3f);
  EXPECT_EQ(r[1].opcode, audioMasterAutomate);
  EXPECT_EQ(r[1].index, 2);
  EXPECT_EQ(r[1].opt, 0.3f);
}

TEST_F(QuillHostTest, NullPluginAnswersZeroAndAsksNothing) {
  double d = 0;
  char text[64];
  // Each result is turned into a double, which holds every int32 and float exactly, so one loop
  // can check functions with different return types.
  const std::function<double()> calls[] = {
      [] { return double(quillGetNumInputs(nullptr)); },
      [] { return double(quillGetNumOutputs(nullptr)); },
      [] { return double(quillSetNumInputs(nullptr, 2)); },
      [] { return double(quillSetNumOutputs(nullptr, 2)); },
      [] { return double(quillSetUniqueId(nullptr, 1)); },
      [] { return double(quillGetSampleRate(nullptr)); },
      [] { return double(quillGetBlockSize(nullptr)); },
      [] { return quillGetTempo(nullptr); },
      [] { return double(quillIsPlaying(nullptr)); },
      [] { return double(quillIsRecording(nullptr)); },
      [] { return quillGetPpqPos(nullptr); },
      [] { return quillGetBarStartPos(nullptr); },
      [&] { return double(quillGetTimeSignature(nullptr, &d, &d, &d)); },
      [] { return double(quillUpdateDisplay(nullptr)); },
      [] { return double(quillSetInitialDelay(nullptr, 1)); },
      [] { return double(quillSetIsSynth(nullptr, true)); },
      [] { return double(quillSetParameterAutomated(nullptr, 0, 0.5)); },
      [] { return double(quillProgramsAreChunks(nullptr, true)); },
      [] { return double(quillGetMasterVersion(nullptr)); },
      [] { return double(quillGetCurrentUniqueId(nullptr)); },
      [] { return double(quillMasterIdle(nullptr)); },
      [&] { return double(quillGetHostVendorString(nullptr, text)); },
      [&] { return double(quillGetHostProductString(nullptr, text)); },
      [] { return double(quillGetHostVendorVersion(nullptr)); },
      [] { return double(quillGetHostLanguage(nullptr)); },
      [] { return double(quillSendMidi(nullptr, 0, 0x90, 1, 2)); },
      [] { return double(quillSendSysex(nullptr, 0, nullptr, 0)); },
  };
  for (size_t i = 0; i < sizeof(calls) / sizeof(calls[0]); ++i)
    EXPECT_EQ(calls[i](), 0.0) << "call " << i;
  EXPECT_TRUE(FakeHost::get().requests.empty());
}

// A host that copies the one event it is sent (the event lives only for the
// call) and answers `sendAnswer`.
struct CopyingHost {
  // The callback gets no pointer to an object, so its state is static. The buffer has room for
  // either kind of event.
  static unsigned char event[64];
  static intptr_t sendAnswer;
  static intptr_t VSTCALLBACK callback(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr,
                                       float) {
    // Without a version quillCreate would give no plug-in.
    if (opcode == audioMasterVersion) return 2400;
    if (opcode != audioMasterProcessEvents) return 0;
    const VstEvents* list = static_cast<const VstEvents*>(ptr);
    // Any other count is refused with 0, so a send that batched events would fail the tests.
    if (list->numEvents != 1) return 0;
    // Only the event's own record: a MIDI event is shorter than a SysEx one.
    const VstEvent* sent = list->events[0];
    std::memcpy(event, sent,
                sent->type == kVstMidiType ? sizeof(VstMidiEvent) : sizeof(VstMidiSysexEvent));
    return sendAnswer;
  }
  // Wipes the last capture, so a test cannot read an earlier test's event. The caller owns the
  // plug-in and deletes it.
  static CQuill* make() {
    QuillCallbacks table;
    std::memset(&table, 0, sizeof(table));
    std::memset(event, 0, sizeof(event));
    return quillCreate(nullptr, &table, callback, 1, 0);
  }
};
unsigned char CopyingHost::event[64];
intptr_t CopyingHost::sendAnswer = 1;

TEST_F(QuillHostTest, SendMidiHandsTheHostOneEvent) {
  CQuill* sender = CopyingHost::make();
  CopyingHost::sendAnswer = 1;
  EXPECT_EQ(quillSendMidi(sender, 12, 0x190, 64, 127), 1);
  VstMidiEvent seen;
  // Copies the bytes into a real event, since a char buffer need not be aligned for one.
  std::memcpy(&seen, CopyingHost::event, sizeof(seen));
  EXPECT_EQ(seen.type, kVstMidiType);
  EXPECT_EQ(seen.byteSize, 32);
  EXPECT_EQ(seen.deltaFrames, 12);
  // Where char is signed, 0x90 would read as -112, hence the cast; 64 and 127 need none.
  EXPECT_EQ(static_cast<unsigned char>(seen.midiData[0]), 0x90);  // low 8 bits
  EXPECT_EQ(seen.midiData[1], 64);
  EXPECT_EQ(seen.midiData[2], 127);
  EXPECT_EQ(seen.midiData[3], 0);
  // The OR is 0 only when each of the fields is 0.
  EXPECT_EQ(seen.flags | seen.noteLength | seen.noteOffset | seen.detune, 0);
  CopyingHost::sendAnswer = 2;  // only 1 counts as accepted
  EXPECT_EQ(quillSendMidi(sender, 0, 0x80, 1, 2), 0);
  // The answer is static and the SysEx test relies on 1, so it is put back.
  CopyingHost::sendAnswer = 1;
  delete sender;
}

TEST_F(QuillHostTest, SendSysexPassesTheBytesUncopied) {
  CQuill* sender = CopyingHost::make();
  const uint8_t dump[3] = {0xF0, 0x7E, 0xF7};
  EXPECT_EQ(quillSendSysex(sender, 5, dump, 3), 1);
  VstMidiSysexEvent seen;
  std::memcpy(&seen, CopyingHost::event, sizeof(seen));
  EXPECT_EQ(seen.type, kVstSysExType);
  EXPECT_EQ(seen.byteSize, static_cast<int32_t>(sizeof(VstMidiSysexEvent)));
  EXPECT_EQ(seen.deltaFrames, 5);
  EXPECT_EQ(seen.dumpBytes, 3);
  // The same address, not just the same bytes: the dump must stay alive until the host's call
  // returns, and a host must copy what it wants to keep.
  EXPECT_EQ(seen.sysexDump, reinterpret_cast<const char*>(dump));
  EXPECT_EQ(seen.flags | seen.resvd1 | seen.resvd2, 0);
  delete sender;
}
}  // namespace
