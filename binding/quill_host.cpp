// Host and transport services of the flat interface: thin wrappers over the
// plug-in's AudioEffectX, each making at most one host request.
#include "binding/quill_plugin.h"


// Each function checks the plug-in pointer, then reads a field or forwards one call, so a null
// plug-in gives 0 rather than a crash. Setters discard whatever the call reports and answer 1 once
// it is made. The transport queries share one pattern: getTimeInfo is asked for the fields named
// by a flag mask, and its pointer is tested before use because a host may supply none. Nothing is
// cached here, so every query asks afresh.
int32_t quillGetNumInputs(CQuill* plugin) { return plugin ? plugin->getAeffect()->numInputs : 0; }

int32_t quillGetNumOutputs(CQuill* plugin) {
  return plugin ? plugin->getAeffect()->numOutputs : 0;
}

int32_t quillSetNumInputs(CQuill* plugin, int32_t count) {
  if (!plugin) return 0;
  plugin->setNumInputs(count);
  return 1;
}

int32_t quillSetNumOutputs(CQuill* plugin, int32_t count) {
  if (!plugin) return 0;
  plugin->setNumOutputs(count);
  return 1;
}

int32_t quillSetUniqueId(CQuill* plugin, int32_t id) {
  if (!plugin) return 0;
  plugin->setUniqueID(id);
  return 1;
}

float quillGetSampleRate(CQuill* plugin) { return plugin ? plugin->getSampleRate() : 0.0f; }

int32_t quillGetBlockSize(CQuill* plugin) { return plugin ? plugin->getBlockSize() : 0; }

double quillGetTempo(CQuill* plugin) {
  if (!plugin) return 0.0;
  // The mask tells the host which fields are wanted. The record is read at once and its pointer is
  // not kept, since its contents are good only for the current moment.
  const VstTimeInfo* info = plugin->getTimeInfo(kVstTempoValid);
  return info ? info->tempo : 0.0;
}

int32_t quillIsPlaying(CQuill* plugin) {
  if (!plugin) return 0;
  const VstTimeInfo* info = plugin->getTimeInfo(kVstTransportPlaying);
  // A record alone does not mean playing: its flags describe the state, so a stopped transport
  // returns one with this bit clear and the answer is 0.
  return info && (info->flags & kVstTransportPlaying) ? 1 : 0;
}

int32_t quillIsRecording(CQuill* plugin) {
  if (!plugin) return 0;
  const VstTimeInfo* info = plugin->getTimeInfo(kVstTransportRecording);
  return info && (info->flags & kVstTransportRecording) ? 1 : 0;
}

double quillGetPpqPos(CQuill* plugin) {
  if (!plugin) return 0.0;
  const VstTimeInfo* info = plugin->getTimeInfo(kVstPpqPosValid);
  return info ? info->ppqPos : 0.0;
}

double quillGetBarStartPos(CQuill* plugin) {
  if (!plugin) return 0.0;
  const VstTimeInfo* info = plugin->getTimeInfo(kVstBarsValid);
  return info ? info->barStartPos : 0.0;
}

int32_t quillGetTimeSignature(CQuill* plugin, double* tempo, double* numerator,
                              double* denominator) {
  if (!plugin) return 0;
  // Both flags go into one mask, so the tempo and the signature come from the same record and fit
  // together.
  const VstTimeInfo* info = plugin->getTimeInfo(kVstTempoValid | kVstTimeSigValid);
  if (!info) return 0;
  if (tempo) *tempo = info->tempo;
  // The signature fields are integers widened to double: 6/8 arrives as 6.0 and 8.0.
  if (numerator) *numerator = info->timeSigNumerator;
  if (denominator) *denominator = info->timeSigDenominator;
  return 1;
}

// 0 covers both a null plug-in and an updateDisplay call that reports false.
int32_t quillUpdateDisplay(CQuill* plugin) { return plugin && plugin->updateDisplay() ? 1 : 0; }

int32_t quillSetInitialDelay(CQuill* plugin, int32_t samples) {
  if (!plugin) return 0;
  plugin->setInitialDelay(samples);
  return 1;
}

int32_t quillSetIsSynth(CQuill* plugin, bool flag) {
  if (!plugin) return 0;
  plugin->isSynth(flag);
  return 1;
}

int32_t quillSetParameterAutomated(CQuill* plugin, int32_t index, double value) {
  if (!plugin) return 0;
  // Narrowed to the float that VST 2 carries, so 0.1 reaches the host as the nearest float. The
  // range is not checked here.
  plugin->setParameterAutomated(index, static_cast<float>(value));
  return 1;
}

int32_t quillProgramsAreChunks(CQuill* plugin, bool flag) {
  if (!plugin) return 0;
  plugin->programsAreChunks(flag);
  return 1;
}

int32_t quillGetMasterVersion(CQuill* plugin) { return plugin ? plugin->getMasterVersion() : 0; }

int32_t quillGetCurrentUniqueId(CQuill* plugin) {
  return plugin ? plugin->getCurrentUniqueId() : 0;
}

int32_t quillMasterIdle(CQuill* plugin) {
  if (!plugin) return 0;
  plugin->masterIdle();
  return 1;
}

int32_t quillGetHostVendorString(CQuill* plugin, char* text) {
  // The tests run left to right, so the host is never asked to write through a null text. On 0, do
  // not rely on the buffer's contents.
  return plugin && text && plugin->getHostVendorString(text) ? 1 : 0;
}

int32_t quillGetHostProductString(CQuill* plugin, char* text) {
  return plugin && text && plugin->getHostProductString(text) ? 1 : 0;
}

int32_t quillGetHostVendorVersion(CQuill* plugin) {
  // A plain number with no separate failure signal: 0 from the host and 0 for a null plug-in look
  // alike.
  return plugin ? plugin->getHostVendorVersion() : 0;
}

int32_t quillGetHostLanguage(CQuill* plugin) { return plugin ? plugin->getHostLanguage() : 0; }
