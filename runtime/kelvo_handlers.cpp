// Lifecycle, name and chunk handlers, the callback table and the building of
// one instance.
#include "runtime/kelvo_handlers.h"

#include <cstring>

#include "runtime/kelvo.h"

void kelvoCopyText(char* buffer, const std::string& text, int32_t bufferSize) {
  if (!buffer || bufferSize <= 0) return;
  // One byte is kept for the terminator, so a size of 8 copies at most 7 characters. The check
  // above has to come first: a size of 0 would wrap to a huge count here.
  const size_t room = static_cast<size_t>(bufferSize) - 1;
  const size_t n = text.size() < room ? text.size() : room;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
}

// Inputs and outputs get the same count because the audio handlers read only quillGetNumInputs and
// apply that number to both buffer lists.
void kelvoOnCreate(CQuill* plugin) {
  const TKelvo* runtime = kelvoOf(plugin);
  quillSetNumInputs(plugin, runtime->numChannels);
  quillSetNumOutputs(plugin, runtime->numChannels);
  quillSetUniqueId(plugin, runtime->uniqueId);
  quillEnsureEditor(plugin, 701, 501);
  // With this set, a host saves and restores state through the chunk handlers instead of parameter
  // by parameter.
  quillProgramsAreChunks(plugin, true);
}

// The plug-in owns its runtime object, and this ends it. The virtual destructor lets the effect's
// own class clean up too; kelvoOf must not be used on this plug-in afterwards.
void kelvoOnDestroy(CQuill* plugin) { delete kelvoOf(plugin); }

void kelvoOnOpen(CQuill* plugin) { kelvoOf(plugin)->doOpen(); }
void kelvoOnSuspend(CQuill* plugin) { kelvoOf(plugin)->doSuspend(); }
void kelvoOnResume(CQuill* plugin) { kelvoOf(plugin)->doResume(); }
void kelvoOnIdle(CQuill* plugin) { kelvoOf(plugin)->doIdle(); }
void kelvoOnClose(CQuill* plugin) { kelvoOf(plugin)->doClose(); }

// The drawing section asks for the editor's size itself.
void kelvoOnDraw(CQuill* plugin, double, double) { kelvoOf(plugin)->doGfx(); }

int32_t kelvoGetVendorVersion(CQuill* plugin) { return kelvoOf(plugin)->vendorVersion; }

bool kelvoGetVendorString(CQuill* plugin, char* text) {
  kelvoCopyText(text, kelvoOf(plugin)->vendorString, kVstMaxVendorStrLen);
  return true;
}

bool kelvoGetProductString(CQuill* plugin, char* text) {
  kelvoCopyText(text, kelvoOf(plugin)->productString, kVstMaxProductStrLen);
  return true;
}

bool kelvoGetEffectName(CQuill* plugin, char* text) {
  kelvoCopyText(text, kelvoOf(plugin)->effectName, kVstMaxEffectNameLen);
  return true;
}

void kelvoGetProgramName(CQuill* plugin, char* text) {
  kelvoCopyText(text, kelvoOf(plugin)->programName, kVstMaxProgNameLen);
}

// A null text becomes an empty name, since a std::string cannot be assigned from a null pointer.
void kelvoSetProgramName(CQuill* plugin, const char* text) {
  kelvoOf(plugin)->programName = text ? text : "";
}

// Programs are not offered by index.
bool kelvoGetProgramNameIndexed(CQuill*, int32_t, int32_t, char*) { return false; }

// The data handed out is the storage of the runtime's state stream, not a copy, so the next chunk
// call in either direction overwrites it. A marker and three values give 16 bytes; a marker alone
// gives 0.
int32_t kelvoGetChunk(CQuill* plugin, void** data, bool isPreset) {
  return kelvoOf(plugin)->getChunk(data, isPreset);
}

int32_t kelvoSetChunk(CQuill* plugin, void* data, int32_t byteSize, bool isPreset) {
  return kelvoOf(plugin)->setChunk(data, byteSize, isPreset);
}

void kelvoInitCallbacks(QuillCallbacks& table) {
  // The caller's table may be uninitialised, so slots not assigned below would otherwise hold
  // garbage instead of null.
  std::memset(&table, 0, sizeof(table));
  table.onCreate = kelvoOnCreate;
  table.onDestroy = kelvoOnDestroy;
  table.onOpen = kelvoOnOpen;
  table.onSuspend = kelvoOnSuspend;
  table.onResume = kelvoOnResume;
  table.onIdle = kelvoOnIdle;
  table.onClose = kelvoOnClose;
  table.onDraw = kelvoOnDraw;
  table.onMouseDown = kelvoOnMouseDown;
  table.onMouseUp = kelvoOnMouseUp;
  table.onMouseMoved = kelvoOnMouseMoved;
  table.getVendorVersion = kelvoGetVendorVersion;
  table.getVendorString = kelvoGetVendorString;
  table.getProductString = kelvoGetProductString;
  table.getEffectName = kelvoGetEffectName;
  table.getProgramName = kelvoGetProgramName;
  table.setProgramName = kelvoSetProgramName;
  table.getProgramNameIndexed = kelvoGetProgramNameIndexed;
  table.getParameter = kelvoGetParameter;
  table.setParameter = kelvoSetParameter;
  table.getParameterName = kelvoGetParameterName;
  table.getParameterLabel = kelvoGetParameterLabel;
  table.getParameterDisplay = kelvoGetParameterDisplay;
  table.processReplacing = kelvoProcessReplacing;
  table.processDoubleReplacing = kelvoProcessDoubleReplacing;
  table.getChunk = kelvoGetChunk;
  table.setChunk = kelvoSetChunk;
}

AEffect* kelvoInstantiate(TKelvo* runtime, audioMasterCallback host) {
  if (!runtime) return nullptr;
  QuillCallbacks table;
  kelvoInitCallbacks(table);
  // The parameter count is read here once, so the effect's slider records must already be in place
  // when the runtime arrives.
  CQuill* plugin = quillCreate(runtime, &table, host, 1,
                               static_cast<int32_t>(runtime->sliderRecords.size()));
  if (!plugin) {
    delete runtime;
    return nullptr;
  }
  // Set only after quillCreate returns: code that runs during creation cannot rely on this
  // pointer.
  runtime->plugin = plugin;
  return quillGetEffect(plugin);
}
