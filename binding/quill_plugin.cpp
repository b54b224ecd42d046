#include "binding/quill_plugin.h"

#include <cstring>

#include "platform/gui/font_desc.h"
#include "platform/vst/aeffeditor.h"

namespace {
constexpr char kReceiveMidi[] = "receiveVstMidiEvent";
}  // namespace

CQuill::CQuill(void* user, const QuillCallbacks& table, audioMasterCallback host,
               int32_t programCount, int32_t parameterCount)
    : AudioEffectX(host, programCount, parameterCount),
      user(user),
      drawContext(nullptr),
      midiWritePos(0),
      midiReadPos(0),
      midiRing(kMidiRingSize),
      callbacks(table) {}

// Fonts first, then the runtime (which may still call the binding), then our
// own storage; the AudioEffect destructor deletes the editor last. An editor
// the host left open loses its window before the runtime goes, so that no
// repaint or mouse event can reach a runtime object that is gone.
CQuill::~CQuill() {
  for (VSTGUI::CFontDesc*& font : fontCache) {
    if (font) font->forget();
    font = nullptr;
  }
  if (AEffEditor* openEditor = getEditor()) openEditor->close();
  if (callbacks.onDestroy) callbacks.onDestroy(this);
  std::vector<VstMidiEvent>().swap(midiRing);
  std::vector<VSTGUI::CFontDesc*>().swap(fontCache);
}

void CQuill::open() {
  if (callbacks.onOpen) callbacks.onOpen(this);
}

void CQuill::close() {
  if (callbacks.onClose) callbacks.onClose(this);
}

void CQuill::suspend() {
  if (callbacks.onSuspend) callbacks.onSuspend(this);
}

void CQuill::resume() {
  AudioEffectX::resume();
  if (callbacks.onResume) callbacks.onResume(this);
}

void CQuill::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
  if (callbacks.processReplacing) callbacks.processReplacing(this, inputs, outputs, sampleFrames);
}

void CQuill::processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames) {
  if (callbacks.processDoubleReplacing)
    callbacks.processDoubleReplacing(this, inputs, outputs, sampleFrames);
}

void CQuill::setParameter(int32_t index, float value) {
  if (callbacks.setParameter) callbacks.setParameter(this, index, static_cast<double>(value));
}

float CQuill::getParameter(int32_t index) {
  return callbacks.getParameter ? static_cast<float>(callbacks.getParameter(this, index)) : 0.0f;
}

void CQuill::setProgramName(char* name) {
  if (callbacks.setProgramName) callbacks.setProgramName(this, name);
}

void CQuill::getProgramName(char* name) {
  if (callbacks.getProgramName) callbacks.getProgramName(this, name);
}

void CQuill::getParameterLabel(int32_t index, char* label) {
  if (callbacks.getParameterLabel) callbacks.getParameterLabel(this, index, label);
}

void CQuill::getParameterDisplay(int32_t index, char* text) {
  if (callbacks.getParameterDisplay) callbacks.getParameterDisplay(this, index, text);
}

void CQuill::getParameterName(int32_t index, char* text) {
  if (callbacks.getParameterName) callbacks.getParameterName(this, index, text);
}

int32_t CQuill::getChunk(void** data, bool isPreset) {
  return callbacks.getChunk ? callbacks.getChunk(this, data, isPreset) : 0;
}

int32_t CQuill::setChunk(void* data, int32_t byteSize, bool isPreset) {
  return callbacks.setChunk ? callbacks.setChunk(this, data, byteSize, isPreset) : 0;
}

bool CQuill::getProgramNameIndexed(int32_t category, int32_t index, char* text) {
  return callbacks.getProgramNameIndexed &&
         callbacks.getProgramNameIndexed(this, category, index, text);
}

bool CQuill::getEffectName(char* name) {
  return callbacks.getEffectName && callbacks.getEffectName(this, name);
}

bool CQuill::getVendorString(char* text) {
  return callbacks.getVendorString && callbacks.getVendorString(this, text);
}

bool CQuill::getProductString(char* text) {
  return callbacks.getProductString && callbacks.getProductString(this, text);
}

int32_t CQuill::getVendorVersion() {
  return callbacks.getVendorVersion ? callbacks.getVendorVersion(this) : 0;
}

// MIDI events go into the ring; anything else is skipped. When the writer
// catches up with the reader the oldest unread event gives way, so a full ring
// keeps the latest 999 instead of looking empty.
int32_t CQuill::processEvents(VstEvents* events) {
  // The host allocates as many slots as numEvents, more than the record declares.
  VstEvent* const* list = events->events;
  for (int32_t i = 0; i < events->numEvents; ++i) {
    const VstEvent* event = list[i];
    if (!event || event->type != kVstMidiType) continue;
    std::memcpy(&midiRing[midiWritePos], event, sizeof(VstMidiEvent));
    midiWritePos = midiWritePos + 1 == kMidiRingSize ? 0 : midiWritePos + 1;
    if (midiWritePos == midiReadPos)
      midiReadPos = midiReadPos + 1 == kMidiRingSize ? 0 : midiReadPos + 1;
  }
  return 1;
}

int32_t CQuill::canDo(char* text) { return std::strcmp(text, kReceiveMidi) == 0 ? 1 : -1; }

CQuill* quillCreate(void* user, const QuillCallbacks* callbacks, audioMasterCallback host,
                    int32_t programCount, int32_t parameterCount) {
  if (!host || !callbacks) return nullptr;
  if (host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
  CQuill* plugin = new CQuill(user, *callbacks, host, programCount, parameterCount);
  plugin->canProcessReplacing(true);
  plugin->canDoubleReplacing(true);
  if (plugin->callbacks.onCreate) plugin->callbacks.onCreate(plugin);
  return plugin;
}

AEffect* quillGetEffect(CQuill* plugin) { return plugin ? plugin->getAeffect() : nullptr; }

void* quillGetUser(CQuill* plugin) { return plugin ? plugin->user : nullptr; }
