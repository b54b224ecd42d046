/*
 * Wraps requests to the host, each a single callHost whose integer answer is turned into the type
 * the caller wants. Without a host callback that answer is 0, so these calls then give false, 0 or
 * null.
 */
#include "platform/vst/audioeffectx.h"

void AudioEffectX::resume() {
  char midiIn[] = "receiveVstMidiEvent";
  // Only a definite 1 asks for events; 0 (don't know) and -1 (no) do not.
  if (canDo(midiIn) == 1) wantEvents();
}

VstTimeInfo* AudioEffectX::getTimeInfo(int32_t filter) {
  // The answer is a pointer carried as an integer, so callers must check for null.
  return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter, nullptr, 0.0f));
}

bool AudioEffectX::updateDisplay() {
  return callHost(audioMasterUpdateDisplay, 0, 0, nullptr, 0.0f) != 0;
}

bool AudioEffectX::sendVstEventsToHost(VstEvents* events) {
  return callHost(audioMasterProcessEvents, 0, 0, events, 0.0f) == 1;
}

bool AudioEffectX::wantEvents(int32_t filter) {
  return callHost(audioMasterWantMidi, 0, filter, nullptr, 0.0f) != 0;
}

bool AudioEffectX::getHostVendorString(char* text) {
  return callHost(audioMasterGetVendorString, 0, 0, text, 0.0f) != 0;
}

bool AudioEffectX::getHostProductString(char* text) {
  return callHost(audioMasterGetProductString, 0, 0, text, 0.0f) != 0;
}

int32_t AudioEffectX::getHostVendorVersion() {
  return static_cast<int32_t>(callHost(audioMasterGetVendorVersion, 0, 0, nullptr, 0.0f));
}

int32_t AudioEffectX::getHostLanguage() {
  return static_cast<int32_t>(callHost(audioMasterGetLanguage, 0, 0, nullptr, 0.0f));
}
