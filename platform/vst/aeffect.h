// The VST 2.4 binary interface as hosts see it: the AEffect record, the two
// callback directions and their opcodes, and the effect flags. Written from the
// ABI facts (field order, widths, alignment, calling convention); layouts are
// checked at compile time for both pointer widths.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
// Both sides must agree on who clears the stack in 32-bit code, so every function pointer that
// crosses the boundary carries this.
#define VSTCALLBACK __cdecl
#else
#define VSTCALLBACK
#endif

// Hosts compile these records with 8-byte packing, which is natural alignment
// for every field here.
#pragma pack(push, 8)

struct AEffect;

// Effect to host. What index, value, ptr and opt mean depends on the opcode; value and the result
// are pointer-wide so that they can carry an address.
typedef intptr_t(VSTCALLBACK* audioMasterCallback)(AEffect* effect, int32_t opcode, int32_t index,
                                                    intptr_t value, void* ptr, float opt);
// Host to effect, with the same shape as the host callback.
typedef intptr_t(VSTCALLBACK* AEffectDispatcherProc)(AEffect* effect, int32_t opcode, int32_t index,
                                                      intptr_t value, void* ptr, float opt);
// inputs and outputs are arrays of channel pointers, numInputs and numOutputs long, each channel
// holding sampleFrames samples.
typedef void(VSTCALLBACK* AEffectProcessProc)(AEffect* effect, float** inputs, float** outputs,
                                              int32_t sampleFrames);
typedef void(VSTCALLBACK* AEffectProcessDoubleProc)(AEffect* effect, double** inputs,
                                                    double** outputs, int32_t sampleFrames);
// Parameter values cross this boundary normalised to 0..1, whatever unit the effect displays.
typedef void(VSTCALLBACK* AEffectSetParameterProc)(AEffect* effect, int32_t index, float parameter);
typedef float(VSTCALLBACK* AEffectGetParameterProc)(AEffect* effect, int32_t index);

// 'VstP', stored as a 32-bit integer.
constexpr int32_t kEffectMagic = ('V' << 24) | ('s' << 16) | ('t' << 8) | 'P';
constexpr int32_t kVstVersion = 2400;

// The record an effect hands to its host. Hosts compiled elsewhere reach the fields by offset, so
// none may be moved, resized or inserted; the assertions below the record stop the build if the
// layout shifts.
struct AEffect {
  // Four bytes of padding follow on 64-bit, which puts the dispatcher at 8; on 32-bit it sits at
  // 4.
  int32_t magic;
  AEffectDispatcherProc dispatcher;
  AEffectProcessProc process;  // accumulating process, unused since 2.4
  AEffectSetParameterProc setParameter;
  AEffectGetParameterProc getParameter;
  int32_t numPrograms;
  int32_t numParams;
  int32_t numInputs;
  int32_t numOutputs;
  // VstAEffectFlags bits. On 64-bit the five integers from numPrograms end at 60, and padding
  // brings resvd1 to 64; on 32-bit they end at 40 and need none.
  int32_t flags;
  intptr_t resvd1;
  intptr_t resvd2;
  // The effect's latency in samples, which hosts use to line up parallel tracks.
  int32_t initialDelay;
  int32_t realQualities;
  int32_t offQualities;
  float ioRatio;
  void* object;  // the plug-in class behind this record
  void* user;    // free for the host
  // Hosts store this number in projects to find the effect again, so changing it breaks saved
  // work.
  int32_t uniqueID;
  int32_t version;
  // Overwrites the outputs, where the older process adds to them.
  AEffectProcessProc processReplacing;
  AEffectProcessDoubleProc processDoubleReplacing;
  // Fills the record to its fixed size: 136 + 56 = 192 bytes on 64-bit, 88 + 56 = 144 on 32-bit.
  char future[56];
};

#pragma pack(pop)

static_assert(offsetof(AEffect, dispatcher) == sizeof(void*), "AEffect layout");
// The first operand makes the check pass at once for the other pointer width. The offsets follow
// from the fields: four pointers from 8 end at 40, and four 4-byte fields from 80 end at 96.
static_assert(sizeof(void*) != 8 || (offsetof(AEffect, numPrograms) == 40 &&
                                     offsetof(AEffect, resvd1) == 64 &&
                                     offsetof(AEffect, initialDelay) == 80 &&
                                     offsetof(AEffect, object) == 96 &&
                                     offsetof(AEffect, uniqueID) == 112 &&
                                     offsetof(AEffect, processReplacing) == 120 &&
                                     offsetof(AEffect, future) == 136 && sizeof(AEffect) == 192),
              "AEffect layout (64-bit)");
// With 4-byte pointers there is no padding anywhere: four pointers from 4 end at 20, and the two
// process pointers from 80 end at 88.
static_assert(sizeof(void*) != 4 || (offsetof(AEffect, numPrograms) == 20 &&
                                     offsetof(AEffect, resvd1) == 40 &&
                                     offsetof(AEffect, initialDelay) == 48 &&
                                     offsetof(AEffect, object) == 64 &&
                                     offsetof(AEffect, uniqueID) == 72 &&
                                     offsetof(AEffect, processReplacing) == 80 &&
                                     offsetof(AEffect, future) == 88 && sizeof(AEffect) == 144),
              "AEffect layout (32-bit)");

// Bits to be combined in AEffect::flags: a synth with an editor and replacing output has 1 + 16 +
// 256 = 273.
enum VstAEffectFlags : int32_t {
  effFlagsHasEditor = 1 << 0,
  effFlagsCanReplacing = 1 << 4,
  // Tells the host to save and restore state through effGetChunk and effSetChunk instead of
  // through single parameter values.
  effFlagsProgramChunks = 1 << 5,
  effFlagsIsSynth = 1 << 8,
  effFlagsNoSoundInStop = 1 << 9,
  // Announces that processDoubleReplacing may be called.
  effFlagsCanDoubleReplacing = 1 << 12,
};

// Requests from the host to the effect (dispatcher opcodes), every one that
// VST 2.4 numbers, those kept only for older hosts included.
enum AEffectOpcodes : int32_t {
  // The numbers are the interface: hosts send them as they stand, so an entry may not be
  // renumbered.
  effOpen = 0,
  effClose = 1,
  effSetProgram = 2,
  effGetProgram = 3,
  effSetProgramName = 4,
  effGetProgramName = 5,
  // For the three parameter texts, index names the parameter and ptr is the host's buffer to write
  // into.
  effGetParamLabel = 6,
  effGetParamDisplay = 7,
  effGetParamName = 8,
  effGetVu = 9,
  // The rate travels in opt, while effSetBlockSize uses value.
  effSetSampleRate = 10,
  effSetBlockSize = 11,
  // value is 1 to switch processing on and 0 to switch it off.
  effMainsChanged = 12,
  // ptr is the address of a pointer, which the effect sets to a rectangle of its own; the
  // rectangle must therefore outlive the call.
  effEditGetRect = 13,
  // ptr is the host's parent window for the editor.
  effEditOpen = 14,
  effEditClose = 15,
  effEditDraw = 16,
  effEditMouse = 17,
  effEditKey = 18,
  effEditIdle = 19,
  effEditTop = 20,
  effEditSleep = 21,
  effIdentify = 22,
  // The effect stores its data's address through ptr and returns the size in bytes. The memory
  // stays the effect's, so it must remain valid after the call.
  effGetChunk = 23,
  effSetChunk = 24,
  effProcessEvents = 25,
  effCanBeAutomated = 26,
  effString2Parameter = 27,
  effGetNumProgramCategories = 28,
  effGetProgramNameIndexed = 29,
  effCopyProgram = 30,
  effConnectInput = 31,
  effConnectOutput = 32,
  effGetInputProperties = 33,
  effGetOutputProperties = 34,
  effGetPlugCategory = 35,
  effGetCurrentPosition = 36,
  effGetDestinationBuffer = 37,
  effOfflineNotify = 38,
  effOfflinePrepare = 39,
  effOfflineRun = 40,
  effProcessVarIo = 41,
  effSetSpeakerArrangement = 42,
  effSetBlockSizeAndSampleRate = 43,
  effSetBypass = 44,
  effGetEffectName = 45,
  effGetErrorText = 46,
  effGetVendorString = 47,
  effGetProductString = 48,
  effGetVendorVersion = 49,
  effVendorSpecific = 50,
  // ptr is the name of a capability; 1 means yes, -1 no and 0 not known.
  effCanDo = 51,
  effGetTailSize = 52,
  effIdle = 53,
  effGetIcon = 54,
  effSetViewPosition = 55,
  effGetParameterProperties = 56,
  effKeysRequired = 57,
  effGetVstVersion = 58,
  effEditKeyDown = 59,
  effEditKeyUp = 60,
  effSetEditKnobMode = 61,
  effGetMidiProgramName = 62,
  effGetCurrentMidiProgram = 63,
  effGetMidiProgramCategory = 64,
  effHasMidiProgramsChanged = 65,
  effGetMidiKeyName = 66,
  effBeginSetProgram = 67,
  effEndSetProgram = 68,
  effGetSpeakerArrangement = 69,
  effShellGetNextPlugin = 70,
  effStartProcess = 71,
  effStopProcess = 72,
  effSetTotalSampleToProcess = 73,
  effSetPanLaw = 74,
  effBeginLoadBank = 75,
  effBeginLoadProgram = 76,
  effSetProcessPrecision = 77,
  effGetNumMidiInputChannels = 78,
  effGetNumMidiOutputChannels = 79,
};

// Requests from the effect to the host (host callback opcodes).
enum AudioMasterOpcodes : int32_t {
  // Values are written out because the list has gaps (4 and 5, for example), which automatic
  // numbering would close. Here index is the parameter and opt its new value.
  audioMasterAutomate = 0,
  audioMasterVersion = 1,
  audioMasterCurrentId = 2,
  audioMasterIdle = 3,
  audioMasterWantMidi = 6,
  // The result is the address of the host's time record, or 0 when it has none to give.
  audioMasterGetTime = 7,
  audioMasterProcessEvents = 8,
  audioMasterIOChanged = 13,
  audioMasterSizeWindow = 15,
  audioMasterGetSampleRate = 16,
  audioMasterGetBlockSize = 17,
  audioMasterGetInputLatency = 18,
  audioMasterGetOutputLatency = 19,
  audioMasterGetCurrentProcessLevel = 23,
  audioMasterGetAutomationState = 24,
  audioMasterGetVendorString = 32,
  audioMasterGetProductString = 33,
  audioMasterGetVendorVersion = 34,
  audioMasterVendorSpecific = 35,
  audioMasterCanDo = 37,
  audioMasterGetLanguage = 38,
  audioMasterGetDirectory = 41,
  audioMasterUpdateDisplay = 42,
  // Brackets one gesture on the parameter in index, with the audioMasterAutomate calls in between,
  // so the host can record it as a unit.
  audioMasterBeginEdit = 43,
  audioMasterEndEdit = 44,
  audioMasterOpenFileSelector = 45,
  audioMasterCloseFileSelector = 46,
};

// Text buffer sizes that hosts give each request, terminator included.
constexpr int32_t kVstMaxProgNameLen = 24;
// Leaves seven characters of text: "-6.0 dB" just fits, "-12.5 dB" does not.
constexpr int32_t kVstMaxParamStrLen = 8;
constexpr int32_t kVstMaxVendorStrLen = 64;
constexpr int32_t kVstMaxProductStrLen = 64;
constexpr int32_t kVstMaxEffectNameLen = 32;
