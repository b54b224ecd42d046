// The runtime's handlers for the binding's callback table. Each takes the
// plug-in first and reaches its runtime object through quillGetUser.
#pragma once

#include <cstdint>
#include <string>

#include "binding/quill.h"

class TKelvo;

void kelvoOnCreate(CQuill* plugin);
void kelvoOnDestroy(CQuill* plugin);
void kelvoOnOpen(CQuill* plugin);
void kelvoOnSuspend(CQuill* plugin);
void kelvoOnResume(CQuill* plugin);
void kelvoOnIdle(CQuill* plugin);
void kelvoOnClose(CQuill* plugin);
void kelvoOnDraw(CQuill* plugin, double width, double height);
void kelvoOnMouseDown(CQuill* plugin, double x, double y, int32_t buttons);
void kelvoOnMouseUp(CQuill* plugin, double x, double y, int32_t buttons);
void kelvoOnMouseMoved(CQuill* plugin, double x, double y, int32_t buttons);
int32_t kelvoGetVendorVersion(CQuill* plugin);
bool kelvoGetVendorString(CQuill* plugin, char* text);
bool kelvoGetProductString(CQuill* plugin, char* text);
bool kelvoGetEffectName(CQuill* plugin, char* text);
void kelvoGetProgramName(CQuill* plugin, char* text);
void kelvoSetProgramName(CQuill* plugin, const char* text);
bool kelvoGetProgramNameIndexed(CQuill* plugin, int32_t category, int32_t index, char* text);
void kelvoProcessReplacing(CQuill* plugin, float** inputs, float** outputs, int32_t frames);
void kelvoProcessDoubleReplacing(CQuill* plugin, double** inputs, double** outputs, int32_t frames);
int32_t kelvoGetChunk(CQuill* plugin, void** data, bool isPreset);
int32_t kelvoSetChunk(CQuill* plugin, void* data, int32_t byteSize, bool isPreset);

// Parameters: the slider mapping (runtime/kelvo_parameters.cpp).
double kelvoGetParameter(CQuill* plugin, int32_t index);
void kelvoSetParameter(CQuill* plugin, int32_t index, double value);
void kelvoGetParameterName(CQuill* plugin, int32_t index, char* text);
void kelvoGetParameterLabel(CQuill* plugin, int32_t index, char* text);
void kelvoGetParameterDisplay(CQuill* plugin, int32_t index, char* text);

// The runtime object behind a plug-in.
inline TKelvo* kelvoOf(CQuill* plugin) { return static_cast<TKelvo*>(quillGetUser(plugin)); }

// Copies `text` into a host buffer of `bufferSize` bytes, cut to fit, always terminated.
void kelvoCopyText(char* buffer, const std::string& text, int32_t bufferSize);

// The GUI kit's mouse button and modifier bits as the script's button word.
int32_t kelvoMouseButtonWord(int32_t kitButtons);

// Builds the plug-in around a new runtime object, which it then owns. Answers
// the plug-in's AEffect, or null (the runtime object deleted) when the host
// reports no VST version.
AEffect* kelvoInstantiate(TKelvo* runtime, audioMasterCallback host);
