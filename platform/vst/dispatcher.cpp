// What the effect answers to each host request, every opcode from 0 to 79 in
// order: AudioEffect's requests up to effSetChunk, AudioEffectX's from
// effProcessEvents on. A request reaches the virtual operation that a plug-in
// overrides; where there is none, the answer written here is the standard
// default that hosts expect. Pointers may be null and numbers anything: a
// request that cannot be served answers 0.
#include "platform/vst/aeffeditor.h"
#include "platform/vst/audioeffect.h"
#include "platform/vst/audioeffectx.h"

namespace {
// The answer to the old identification request: 'NvEf', 'N' in the top byte.
constexpr int32_t kIdentity = ('N' << 24) | ('v' << 16) | ('E' << 8) | 'f';

// The host sends a key's modifier bits as a float: one outside a byte (or NaN)
// means nothing and becomes no modifier.
unsigned char modifierByte(float opt) {
  return opt >= 0.0f && opt < 256.0f ? static_cast<unsigned char>(opt) : 0;
}
}  // namespace

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                 float opt) {
  char* text = static_cast<char*>(ptr);
  switch (opcode) {
    case effOpen:
      open();
      return 0;
    case effClose:
      close();
      return 1;
    case effSetProgram:
      if (value >= 0 && value < numPrograms) setProgram(static_cast<int32_t>(value));
      return 0;
    case effGetProgram:
      return getProgram();
    case effSetProgramName:
      if (text) setProgramName(text);
      return 0;
    case effGetProgramName:
      if (text) getProgramName(text);
      return 0;
    case effGetParamLabel:
      if (text) getParameterLabel(index, text);
      return 0;
    case effGetParamDisplay:
      if (text) getParameterDisplay(index, text);
      return 0;
    case effGetParamName:
      if (text) getParameterName(index, text);
      return 0;
    case effGetVu:
      return 0;
    case effSetSampleRate:
      setSampleRate(opt);
      return 0;
    case effSetBlockSize:
      setBlockSize(static_cast<int32_t>(value));
      return 0;
    case effMainsChanged:
      if (value)
        resume();
      else
        suspend();
      return 0;
    case effEditGetRect:
      if (!editor || !ptr) return 0;
      return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen:
      return editor && editor->open(ptr) ? 1 : 0;
    case effEditClose:
      if (editor) editor->close();
      return 0;
    case effEditDraw:
    case effEditMouse:
    case effEditKey:
      return 0;
    case effEditIdle:
      if (editor) editor->idle();
      return 0;
    case effEditTop:
    case effEditSleep:
      return 0;
    case effIdentify:
      return kIdentity;
    case effGetChunk:
      if (!ptr) return 0;
      return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk:
      return setChunk(ptr, static_cast<int32_t>(value), index != 0);
    default:
      return 0;
  }
}

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float opt) {
  char* text = static_cast<char*>(ptr);
  switch (opcode) {
    case effProcessEvents:
      return ptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
    case effCanBeAutomated:
      return canParameterBeAutomated(index) ? 1 : 0;
    case effString2Parameter:
      return 0;
    case effGetNumProgramCategories:
      return 1;
    case effGetProgramNameIndexed:
      return text && getProgramNameIndexed(static_cast<int32_t>(value), index, text) ? 1 : 0;
    case effCopyProgram:
      return 0;
    case effConnectInput:
    case effConnectOutput:
      return 1;
    case effGetInputProperties:
    case effGetOutputProperties:
      return 0;
    case effGetPlugCategory:
      return getPlugCategory();
    case effGetCurrentPosition:
    case effGetDestinationBuffer:
    case effOfflineNotify:
    case effOfflinePrepare:
    case effOfflineRun:
    case effProcessVarIo:
    case effSetSpeakerArrangement:
      return 0;
    case effSetBlockSizeAndSampleRate:
      setBlockSizeAndSampleRate(static_cast<int32_t>(value), opt);
      return 1;
    case effSetBypass:
      return 0;
    case effGetEffectName:
      return text && getEffectName(text) ? 1 : 0;
    case effGetErrorText:
      return 0;
    case effGetVendorString:
      return text && getVendorString(text) ? 1 : 0;
    case effGetProductString:
      return text && getProductString(text) ? 1 : 0;
    case effGetVendorVersion:
      return getVendorVersion();
    case effVendorSpecific:
      return 0;
    case effCanDo:
      return text ? canDo(text) : 0;
    case effGetTailSize:
      return getTailSize();
    case effIdle:
    case effGetIcon:
    case effSetViewPosition:
    case effGetParameterProperties:
      return 0;
    case effKeysRequired:
      return 1;  // inverted since the first version: 1 means no keys needed
    case effGetVstVersion:
      return getVstVersion();
    case effEditKeyDown:
    case effEditKeyUp: {
      if (!editor) return 0;
      VstKeyCode key;
      key.character = index;
      key.virt = static_cast<unsigned char>(value);
      key.modifier = modifierByte(opt);
      const bool used = opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
      return used ? 1 : 0;
    }
    case effSetEditKnobMode:
      return editor && editor->setKnobMode(static_cast<int32_t>(value)) ? 1 : 0;
    case effGetMidiProgramName:
      return 0;
    case effGetCurrentMidiProgram:
      return -1;  // no MIDI programs
    case effGetMidiProgramCategory:
    case effHasMidiProgramsChanged:
    case effGetMidiKeyName:
    case effBeginSetProgram:
    case effEndSetProgram:
      return 0;
    case effGetSpeakerArrangement: {
      // No arrangement of our own: the host's two pointers are set to none.
      auto* input = reinterpret_cast<VstSpeakerArrangement**>(value);
      auto* output = static_cast<VstSpeakerArrangement**>(ptr);
      if (input) *input = nullptr;
      if (output) *output = nullptr;
      return 0;
    }
    case effShellGetNextPlugin:
    case effStartProcess:
    case effStopProcess:
      return 0;
    case effSetTotalSampleToProcess:
      return static_cast<int32_t>(value);  // taken as it comes
    case effSetPanLaw:
    case effBeginLoadBank:
    case effBeginLoadProgram:
    case effSetProcessPrecision:
    case effGetNumMidiInputChannels:
    case effGetNumMidiOutputChannels:
      return 0;
    default:
      return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
  }
}
