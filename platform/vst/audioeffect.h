// AudioEffect: the plug-in base class behind one AEffect record. It fills the
// record, routes the host's dispatcher opcodes to virtual operations, stores
// sample rate and block size, owns the installed editor, and wraps the host
// callback for the requests a plug-in makes.
#pragma once

#include <cstdint>

#include "platform/vst/aeffect.h"

class AEffEditor;

class AudioEffect {
 public:
  AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams);
  virtual ~AudioEffect();  // deletes the installed editor

  AEffect* getAeffect() { return &cEffect; }

  // Answers one host request (dispatcher.cpp holds the answer to each).
  virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

  // Lifecycle.
  virtual void open() {}
  virtual void close() {}
  virtual void suspend() {}
  virtual void resume() {}

  // Audio.
  virtual void setSampleRate(float rate) { sampleRate = rate; }
  virtual void setBlockSize(int32_t size) { blockSize = size; }
  virtual float getSampleRate() { return sampleRate; }
  virtual int32_t getBlockSize() { return blockSize; }
  virtual void processReplacing(float**, float**, int32_t) {}
  virtual void processDoubleReplacing(double**, double**, int32_t) {}

  // Parameters and programs.
  virtual void setParameter(int32_t, float) {}
  virtual float getParameter(int32_t) { return 0.0f; }
  virtual void setParameterAutomated(int32_t index, float value);
  virtual bool canParameterBeAutomated(int32_t) { return true; }
  virtual int32_t getProgram() { return curProgram; }
  virtual void setProgram(int32_t program) { curProgram = program; }
  virtual void setProgramName(char*) {}
  virtual void getProgramName(char* name) { *name = 0; }
  virtual void getParameterLabel(int32_t, char* label) { *label = 0; }
  virtual void getParameterDisplay(int32_t, char* text) { *text = 0; }
  virtual void getParameterName(int32_t, char* text) { *text = 0; }
  virtual int32_t getChunk(void**, bool = false) { return 0; }
  virtual int32_t setChunk(void*, int32_t, bool = false) { return 0; }

  // Shape of the effect as the host reads it from the record.
  virtual void setUniqueID(int32_t id) { cEffect.uniqueID = id; }
  virtual void setNumInputs(int32_t inputs) { cEffect.numInputs = inputs; }
  virtual void setNumOutputs(int32_t outputs) { cEffect.numOutputs = outputs; }
  virtual void canProcessReplacing(bool state = true) { setFlag(effFlagsCanReplacing, state); }
  virtual void canDoubleReplacing(bool state = true) { setFlag(effFlagsCanDoubleReplacing, state); }
  virtual void programsAreChunks(bool state = true) { setFlag(effFlagsProgramChunks, state); }
  virtual void setInitialDelay(int32_t delay) { cEffect.initialDelay = delay; }

  // Host queries.
  virtual int32_t getMasterVersion();  // 1 without a host or when the host answers 0
  virtual int32_t getCurrentUniqueId();
  virtual void masterIdle();
  virtual int32_t getVstVersion() { return kVstVersion; }

  // Editor: installing one sets effFlagsHasEditor; the effect deletes it.
  virtual void setEditor(AEffEditor* newEditor);
  virtual AEffEditor* getEditor() { return editor; }

  AudioEffect(const AudioEffect&) = delete;
  AudioEffect& operator=(const AudioEffect&) = delete;

 protected:
  void setFlag(int32_t flag, bool state);
  intptr_t callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
  }

  // The C entry points stored in the record; each finds the object through `object`.
  static intptr_t VSTCALLBACK dispatchEffectClass(AEffect* e, int32_t opcode, int32_t index,
                                                  intptr_t value, void* ptr, float opt);
  static float VSTCALLBACK getParameterClass(AEffect* e, int32_t index);
  static void VSTCALLBACK setParameterClass(AEffect* e, int32_t index, float value);
  static void VSTCALLBACK processClass(AEffect* e, float** inputs, float** outputs,
                                       int32_t sampleFrames);
  static void VSTCALLBACK processClassReplacing(AEffect* e, float** inputs, float** outputs,
                                                int32_t sampleFrames);
  static void VSTCALLBACK processClassDoubleReplacing(AEffect* e, double** inputs,
                                                      double** outputs, int32_t sampleFrames);

  float sampleRate = 44100.0f;
  int32_t blockSize = 1024;
  AEffEditor* editor = nullptr;
  audioMasterCallback audioMaster;
  int32_t numPrograms;
  int32_t numParams;
  int32_t curProgram = 0;
  AEffect cEffect;
};
