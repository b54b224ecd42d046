/*
 * Bridges the C function pointers of an AEffect record to a C++ object. The constructor fills the
 * record and points it back at the object; the static entry points cast that pointer and call the
 * virtual method, so a derived class's override answers. Requests the other way go through
 * callHost, which yields 0 without a host callback. The record lives inside the object, so its
 * address is valid only until effClose deletes the object.
 */
#include "platform/vst/audioeffect.h"

#include <cstring>

#include "platform/vst/aeffeditor.h"
#include "platform/vst/aeffectx.h"

AudioEffect::AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
    : audioMaster(audioMaster), numPrograms(numPrograms), numParams(numParams) {
  // Clears the flags too, so setFlag starts from none set, and the fields not assigned below read
  // as 0.
  std::memset(&cEffect, 0, sizeof(cEffect));
  cEffect.magic = kEffectMagic;
  cEffect.dispatcher = dispatchEffectClass;
  cEffect.process = processClass;
  cEffect.setParameter = setParameterClass;
  cEffect.getParameter = getParameterClass;
  cEffect.numPrograms = numPrograms;
  cEffect.numParams = numParams;
  cEffect.numInputs = 1;
  cEffect.numOutputs = 2;
  cEffect.ioRatio = 1.0f;
  cEffect.object = this;
  // One character per byte, 'N' on top: 0x4E6F4566. setUniqueID replaces it.
  cEffect.uniqueID = ('N' << 24) | ('o' << 16) | ('E' << 8) | 'f';
  cEffect.version = 1;
  cEffect.processReplacing = processClassReplacing;
  cEffect.processDoubleReplacing = processClassDoubleReplacing;
}

AudioEffect::~AudioEffect() { delete editor; }

void AudioEffect::setFlag(int32_t flag, bool state) {
  if (state)
    cEffect.flags |= flag;
  else
    cEffect.flags &= ~flag;
}

void AudioEffect::setEditor(AEffEditor* newEditor) {
  editor = newEditor;
  setFlag(effFlagsHasEditor, newEditor != nullptr);
}

// setParameter runs before the host is told, so a host that reads the parameter back from inside
// the callback finds the change already applied.
void AudioEffect::setParameterAutomated(int32_t index, float value) {
  setParameter(index, value);
  callHost(audioMasterAutomate, index, 0, nullptr, value);
}

int32_t AudioEffect::getMasterVersion() {
  const int32_t version = static_cast<int32_t>(callHost(audioMasterVersion, 0, 0, nullptr, 0.0f));
  return version ? version : 1;
}

int32_t AudioEffect::getCurrentUniqueId() {
  return static_cast<int32_t>(callHost(audioMasterCurrentId, 0, 0, nullptr, 0.0f));
}

void AudioEffect::masterIdle() { callHost(audioMasterIdle, 0, 0, nullptr, 0.0f); }

intptr_t VSTCALLBACK AudioEffect::dispatchEffectClass(AEffect* e, int32_t opcode, int32_t index,
                                                      intptr_t value, void* ptr, float opt) {
  AudioEffect* effect = static_cast<AudioEffect*>(e->object);
  // The virtual dispatcher must run first, while the derived object still exists, so that its
  // close() is reached. The delete also frees the record behind e, so nothing may touch e or
  // effect afterwards and the answer is a constant.
  if (opcode == effClose) {
    effect->dispatcher(opcode, index, value, ptr, opt);
    delete effect;
    return 1;
  }
  return effect->dispatcher(opcode, index, value, ptr, opt);
}

float VSTCALLBACK AudioEffect::getParameterClass(AEffect* e, int32_t index) {
  return static_cast<AudioEffect*>(e->object)->getParameter(index);
}

void VSTCALLBACK AudioEffect::setParameterClass(AEffect* e, int32_t index, float value) {
  static_cast<AudioEffect*>(e->object)->setParameter(index, value);
}

// The accumulating call predates 2.4; a host that still uses it gets silence
// added, which leaves its buffers as they were.
void VSTCALLBACK AudioEffect::processClass(AEffect*, float**, float**, int32_t) {}

void VSTCALLBACK AudioEffect::processClassReplacing(AEffect* e, float** inputs, float** outputs,
                                                    int32_t sampleFrames) {
  static_cast<AudioEffect*>(e->object)->processReplacing(inputs, outputs, sampleFrames);
}

void VSTCALLBACK AudioEffect::processClassDoubleReplacing(AEffect* e, double** inputs,
                                                          double** outputs, int32_t sampleFrames) {
  static_cast<AudioEffect*>(e->object)->processDoubleReplacing(inputs, outputs, sampleFrames);
}
