// AudioEffectX: the VST 2 extensions over AudioEffect: events, capabilities,
// names, time information and the host requests that came with them.
#pragma once

#include <cstdint>

#include "platform/vst/aeffectx.h"
#include "platform/vst/audioeffect.h"

class AudioEffectX : public AudioEffect {
 public:
  AudioEffectX(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
      : AudioEffect(audioMaster, numPrograms, numParams) {}

  intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

  // Asks the host for MIDI when the plug-in says it receives it.
  void resume() override;
  // The older request that sets both at once stores them as the two requests do.
  virtual void setBlockSizeAndSampleRate(int32_t size, float rate) {
    setBlockSize(size);
    setSampleRate(rate);
  }

  virtual int32_t processEvents(VstEvents*) { return 0; }
  virtual int32_t canDo(char*) { return 0; }  // 1 yes, -1 no, 0 don't know
  virtual bool getEffectName(char*) { return false; }
  virtual bool getVendorString(char*) { return false; }
  virtual bool getProductString(char*) { return false; }
  virtual int32_t getVendorVersion() { return 0; }
  virtual bool getProgramNameIndexed(int32_t, int32_t, char*) { return false; }
  virtual int32_t getPlugCategory() {
    return (cEffect.flags & effFlagsIsSynth) ? kPlugCategSynth : kPlugCategUnknown;
  }
  virtual int32_t getTailSize() { return 0; }

  // Host requests.
  virtual VstTimeInfo* getTimeInfo(int32_t filter);
  virtual bool updateDisplay();
  virtual bool sendVstEventsToHost(VstEvents* events);
  virtual bool wantEvents(int32_t filter = 1);
  virtual void isSynth(bool state = true) { setFlag(effFlagsIsSynth, state); }
  virtual bool getHostVendorString(char* text);
  virtual bool getHostProductString(char* text);
  virtual int32_t getHostVendorVersion();
  virtual int32_t getHostLanguage();
};
