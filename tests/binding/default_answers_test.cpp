// The plug-in's answer to every request from 0 to 79 through its AEffect, made
// as the library's entry point makes it: first with the arguments a host
// sends, then with null pointers, negative indices and values and a NaN float.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "binding/quill_plugin.h"
#include "platform/vst/aeffectx.h"
#include "runtime/kelvo.h"
#include "runtime/kelvo_handlers.h"

namespace {

// Answers the version request, which creation depends on, and gives 0 to everything else, like a
// host that offers no services.
intptr_t VSTCALLBACK host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? kVstVersion : 0;
}

// The effect belongs to the caller, who frees it with effClose.
AEffect* makeEffect() { return kelvoInstantiate(kelvoCreateEffect(), host); }

intptr_t call(AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0,
              void* ptr = nullptr, float opt = 0.0f) {
  return e->dispatcher(e, opcode, index, value, ptr, opt);
}

// Four ASCII codes with the first letter in the highest byte: 0x4E, 0x76, 0x45 and 0x66 give
// 0x4E764566.
constexpr intptr_t kIdentity = ('N' << 24) | ('v' << 16) | ('E' << 8) | 'f';
// 65 values of four bytes each make 260.
constexpr intptr_t kChunkBytes = 4 * 65;  // the marker and sliders 1 to 64

// What the pointer of a request points to.
enum Ptr { kNull, kBuffer, kSlot };

// One request with its two expected answers. The index is not in the table: the first pass sends 0
// and the second -1.
struct Case {
  int32_t opcode;
  intptr_t value;
  Ptr ptr;
  const char* text;  // copied into the buffer
  float opt;
  intptr_t answer;     // to those arguments
  intptr_t badAnswer;  // to null, -1 and NaN
};

// The editor exists and is closed; effClose comes last, by itself.
const Case kCases[] = {
    {effOpen, 0, kNull, nullptr, 0, 0, 0},
    {effSetProgram, 0, kNull, nullptr, 0, 0, 0},
    {effGetProgram, 0, kNull, nullptr, 0, 0, 0},
    {effSetProgramName, 0, kBuffer, "Mine", 0, 0, 0},
    {effGetProgramName, 0, kBuffer, nullptr, 0, 0, 0},
    {effGetParamLabel, 0, kBuffer, nullptr, 0, 0, 0},
    {effGetParamDisplay, 0, kBuffer, nullptr, 0, 0, 0},
    {effGetParamName, 0, kBuffer, nullptr, 0, 0, 0},
    {effGetVu, 0, kNull, nullptr, 0, 0, 0},
    {effSetSampleRate, 0, kNull, nullptr, 48000, 0, 0},
    {effSetBlockSize, 256, kNull, nullptr, 0, 0, 0},
    {effMainsChanged, 1, kNull, nullptr, 0, 0, 0},
    {effEditGetRect, 0, kSlot, nullptr, 0, 1, 0},
    {effEditOpen, 0, kNull, nullptr, 0, 0, 0},  // no window to open in
    {effEditClose, 0, kNull, nullptr, 0, 0, 0},
    {effEditDraw, 0, kBuffer, nullptr, 0, 0, 0},
    {effEditMouse, 10, kNull, nullptr, 0, 0, 0},
    {effEditKey, 65, kNull, nullptr, 0, 0, 0},
    {effEditIdle, 0, kNull, nullptr, 0, 0, 0},
    {effEditTop, 0, kNull, nullptr, 0, 0, 0},
    {effEditSleep, 0, kNull, nullptr, 0, 0, 0},
    {effIdentify, 0, kNull, nullptr, 0, kIdentity, kIdentity},
    {effGetChunk, 0, kSlot, nullptr, 0, kChunkBytes, 0},
    {effSetChunk, 0, kBuffer, nullptr, 0, 0, -1},  // the size it was given
    {effProcessEvents, 0, kBuffer, nullptr, 0, 1, 0},  // an empty list
    {effCanBeAutomated, 0, kNull, nullptr, 0, 1, 1},
    {effString2Parameter, 0, kBuffer, "0.5", 0, 0, 0},
    {effGetNumProgramCategories, 0, kNull, nullptr, 0, 1, 1},
    {effGetProgramNameIndexed, 0, kBuffer, nullptr, 0, 0, 0},
    {effCopyProgram, 0, kNull, nullptr, 0, 0, 0},
    {effConnectInput, 1, kNull, nullptr, 0, 1, 1},
    {effConnectOutput, 1, kNull, nullptr, 0, 1, 1},
    {effGetInputProperties, 0, kBuffer, nullptr, 0, 0, 0},
    {effGetOutputProperties, 0, kBuffer, nullptr, 0, 0, 0},
    {effGetPlugCategory, 0, kNull, nullptr, 0, 0, 0},
    {effGetCurrentPosition, 0, kNull, nullptr, 0, 0, 0},
    {effGetDestinationBuffer, 0, kNull, nullptr, 0, 0, 0},
    {effOfflineNotify, 0, kBuffer, nullptr, 0, 0, 0},
    {effOfflinePrepare, 0, kBuffer, nullptr, 0, 0, 0},
    {effOfflineRun, 0, kBuffer, nullptr, 0, 0, 0},
    {effProcessVarIo, 0, kBuffer, nullptr, 0, 0, 0},
    {effSetSpeakerArrangement, 0, kBuffer, nullptr, 0, 0, 0},
    {effSetBlockSizeAndSampleRate, 512, kNull, nullptr, 44100, 1, 1},
    {effSetBypass, 1, kNull, nullptr, 0, 0, 0},
    {effGetEffectName, 0, kBuffer, nullptr, 0, 1, 0},
    {effGetErrorText, 0, kBuffer, nullptr, 0, 0, 0},
    {effGetVendorString, 0, kBuffer, nullptr, 0, 1, 0},
    {effGetProductString, 0, kBuffer, nullptr, 0, 1, 0},
    {effGetVendorVersion, 0, kNull, nullptr, 0, 1, 1},
    {effVendorSpecific, 0, kBuffer, nullptr, 0, 0, 0},
    {effCanDo, 0, kBuffer, "receiveVstMidiEvent", 0, 1, 0},
    {effGetTailSize, 0, kNull, nullptr, 0, 0, 0},
    {effIdle, 0, kNull, nullptr, 0, 0, 0},
    {effGetIcon, 0, kNull, nullptr, 0, 0, 0},
    {effSetViewPosition, 0, kNull, nullptr, 0, 0, 0},
    {effGetParameterProperties, 0, kBuffer, nullptr, 0, 0, 0},
    {effKeysRequired, 0, kNull, nullptr, 0, 1, 1},
    {effGetVstVersion, 0, kNull, nullptr, 0, 2400, 2400},
    {effEditKeyDown, 0, kNull, nullptr, 0, 0, 0},  // the editor is closed
    {effEditKeyUp, 0, kNull, nullptr, 0, 0, 0},
    {effSetEditKnobMode, 2, kNull, nullptr, 0, 1, 1},
    {effGetMidiProgramName, 0, kBuffer, nullptr, 0, 0, 0},
    {effGetCurrentMidiProgram, 0, kBuffer, nullptr, 0, -1, -1},
    {effGetMidiProgramCategory, 0, kBuffer, nullptr, 0, 0, 0},
    {effHasMidiProgramsChanged, 0, kNull, nullptr, 0, 0, 0},
    {effGetMidiKeyName, 0, kBuffer, nullptr, 0, 0, 0},
    {effBeginSetProgram, 0, kNull, nullptr, 0, 0, 0},
    {effEndSetProgram, 0, kNull, nullptr, 0, 0, 0},
    {effGetSpeakerArrangement, 0, kSlot, nullptr, 0, 0, 0},
    {effShellGetNextPlugin, 0, kBuffer, nullptr, 0, 0, 0},
    {effStartProcess, 0, kNull, nullptr, 0, 0, 0},
    {effStopProcess, 0, kNull, nullptr, 0, 0, 0},
    {effSetTotalSampleToProcess, 123456789, kNull, nullptr, 0, 123456789, -1},
    {effSetPanLaw, 0, kNull, nullptr, 0.5f, 0, 0},
    {effBeginLoadBank, 0, kBuffer, nullptr, 0, 0, 0},
    {effBeginLoadProgram, 0, kBuffer, nullptr, 0, 0, 0},
    {effSetProcessPrecision, 1, kNull, nullptr, 0, 0, 0},
    {effGetNumMidiInputChannels, 0, kNull, nullptr, 0, 0, 0},
    {effGetNumMidiOutputChannels, 0, kNull, nullptr, 0, 0, 0},
};

// Both passes run on one effect in table order, so a state left by one request, such as the sample
// rate or the mains being on, is still there for the next. A row that is moved or added can change
// later answers.
TEST(DefaultAnswers, EveryRequestFromZeroTo79) {
  // Every opcode once, in order, and no other.
  std::vector<int32_t> opcodes;
  for (const Case& c : kCases) opcodes.push_back(c.opcode);
  // The table leaves effClose out because it would delete the effect, so its opcode is put in at
  // its own index before the check that position equals opcode.
  opcodes.insert(opcodes.begin() + effClose, effClose);
  for (int32_t i = 0; i < 80; ++i) ASSERT_EQ(opcodes[i], i);

  AEffect* e = makeEffect();
  ASSERT_NE(e, nullptr);
  for (const Case& c : kCases) {
    // Fresh and zeroed for each row: no text carries over, and for effProcessEvents the zeros read
    // as a list with no events.
    std::vector<char> buffer(1024, 0);
    if (c.text) std::strcpy(buffer.data(), c.text);
    void* slot = &buffer;  // anything but null
    // A slot row passes the address of a pointer, for requests that hand a pointer back; a buffer
    // row passes the bytes themselves.
    void* ptr = c.ptr == kBuffer ? static_cast<void*>(buffer.data()) : c.ptr == kSlot ? &slot : nullptr;
    intptr_t value = c.value;
    void* inputSlot = &buffer;
    // This request carries two pointers, so the second one travels in the integer value. Both
    // slots start non-null, so finding null afterwards proves that the plug-in wrote them.
    if (c.opcode == effGetSpeakerArrangement) value = reinterpret_cast<intptr_t>(&inputSlot);
    EXPECT_EQ(call(e, c.opcode, 0, value, ptr, c.opt), c.answer) << "opcode " << c.opcode;
    if (c.opcode == effGetSpeakerArrangement) {
      EXPECT_TRUE(slot == nullptr && inputSlot == nullptr) << "no arrangement is handed out";
    }
  }

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // In this pass effSetChunk and effSetTotalSampleToProcess answer -1 because their answer follows
  // the value they are given.
  for (const Case& c : kCases) {
    // The speaker request's value is the host's pointer: null is the bad one.
    const intptr_t value = c.opcode == effGetSpeakerArrangement ? 0 : -1;
    EXPECT_EQ(call(e, c.opcode, -1, value, nullptr, nan), c.badAnswer) << "opcode " << c.opcode;
  }
  // Frees the effect, so nothing may use the pointer after this.
  EXPECT_EQ(call(e, effClose), 1);
}

// The host may give both at once with the older request; what renders after
// the resume is the same as after the two requests that set them one by one.
std::vector<float> render(void (*configure)(AEffect*)) {
  // A new effect for each run, so two runs differ only in what configure did. Configure comes
  // before the mains are switched on, because the runs are compared by what they render after the
  // resume.
  AEffect* e = makeEffect();
  call(e, effOpen);
  configure(e);
  call(e, effMainsChanged, 0, 1);
  constexpr int32_t kFrames = 256;
  std::vector<float> left(kFrames), right(kFrames), out;
  float* inputs[2] = {left.data(), right.data()};
  std::vector<float> outLeft(kFrames), outRight(kFrames);
  float* outputs[2] = {outLeft.data(), outRight.data()};
  for (int32_t block = 0; block < 200; ++block) {
    for (int32_t i = 0; i < kFrames; ++i) {
      // Counts frames over the whole run, so the tone goes on without a jump between blocks: frame
      // 3 of block 2 is 515.
      const double t = block * kFrames + i;
      // A tone that steps down in level half way, for the gain stage to follow.
      const double level = block < 100 ? 0.8 : 0.05;
      left[i] = static_cast<float>(level * std::sin(t * 0.031));
      right[i] = static_cast<float>(level * std::sin(t * 0.017));
    }
    e->processReplacing(e, inputs, outputs, kFrames);
    // Each block is stored as all of left, then all of right, not interleaved: 200 blocks of 256
    // frames and two channels give 102400 values.
    out.insert(out.end(), outLeft.begin(), outLeft.end());
    out.insert(out.end(), outRight.begin(), outRight.end());
  }
  call(e, effClose);
  return out;
}

// The first part checks that both values arrive through the one request, the second that they have
// the same effect on the sound.
TEST(DefaultAnswers, BlockSizeAndRateTogetherRenderAsSetOneByOne) {
  AEffect* e = makeEffect();
  EXPECT_EQ(call(e, effSetBlockSizeAndSampleRate, 0, 256, nullptr, 32000.0f), 1);
  // Goes through AudioEffect before stepping down to CQuill, so the second cast can apply any
  // offset between base and derived class.
  CQuill* plugin = static_cast<CQuill*>(static_cast<AudioEffect*>(e->object));
  EXPECT_EQ(quillGetBlockSize(plugin), 256);
  EXPECT_EQ(quillGetSampleRate(plugin), 32000.0f);
  call(e, effClose);

  // The parameter is a plain function pointer, so these lambdas must not capture anything.
  const std::vector<float> apart = render([](AEffect* e) {
    call(e, effSetSampleRate, 0, 0, nullptr, 32000.0f);
    call(e, effSetBlockSize, 0, 256);
  });
  const std::vector<float> together = render(
      [](AEffect* e) { call(e, effSetBlockSizeAndSampleRate, 0, 256, nullptr, 32000.0f); });
  // Neither request is sent here, so this run keeps the starting rate and block size.
  const std::vector<float> defaults = render([](AEffect*) {});
  // Stops here if the sizes differ, since the comparison below reads the same length from both.
  ASSERT_EQ(apart.size(), together.size());
  // Compares the bits, which is stricter than comparing floats: 0.0 and -0.0 would count as
  // different.
  EXPECT_EQ(std::memcmp(apart.data(), together.data(), apart.size() * sizeof(float)), 0);
  EXPECT_NE(apart, defaults) << "the rate must make a difference, or this shows nothing";
}

}  // namespace
