// The binding's flat interface: what the runtime and the effect may call on the
// plug-in (host and transport queries, latency, display refresh, editor,
// drawing, fonts, bitmaps, MIDI), and the table of handlers through which the
// plug-in forwards host requests to the runtime.
#pragma once

#include <cstdint>

#include "platform/vst/aeffect.h"

// Declares the C-style boundary between a runtime and a plug-in object: calls go in through free
// functions that take a CQuill pointer, and host requests come back through the function pointers
// in QuillCallbacks. CQuill stays an incomplete type here, so users of this header can pass the
// pointer around but not reach into the object. A typical path is quillCreate with a filled table,
// then handlers that call the query, drawing or bitmap functions with the plug-in they were given.
// Most int32_t functions that perform an action answer 1 when it was carried out and 0 when a
// needed object was absent.
class CQuill;

// Every handler takes the plug-in first; a null slot means "not handled".
struct QuillCallbacks {
  void (*onCreate)(CQuill*);
  void (*onDestroy)(CQuill*);
  void (*onOpen)(CQuill*);
  void (*onSuspend)(CQuill*);
  void (*onResume)(CQuill*);
  // CQuillEditor::idle calls this only while a view and a frame exist, and before the base class's
  // own idle work, so a quillRedraw made here is already marked when that work starts.
  void (*onIdle)(CQuill*);
  void (*onClose)(CQuill*);
  void (*onDraw)(CQuill*, double width, double height);
  void (*onMouseDown)(CQuill*, double x, double y, int32_t buttons);
  // When the editor closes, the view is first asked to release a press still held, so that the
  // runtime does not carry a pressed button into the next open.
  void (*onMouseUp)(CQuill*, double x, double y, int32_t buttons);
  void (*onMouseMoved)(CQuill*, double x, double y, int32_t buttons);
  void (*onKeyDown)(CQuill*, int32_t character, int32_t modifier, int32_t virtualKey);
  void (*onKeyUp)(CQuill*, int32_t character, int32_t modifier, int32_t virtualKey);
  int32_t (*getVendorVersion)(CQuill*);
  // No buffer size comes with text, here or in the other text handlers, so the handler itself must
  // keep within the length VST 2 allows for that string, terminator included.
  bool (*getVendorString)(CQuill*, char* text);
  bool (*getProductString)(CQuill*, char* text);
  bool (*getEffectName)(CQuill*, char* text);
  void (*getProgramName)(CQuill*, char* text);
  void (*setProgramName)(CQuill*, const char* text);
  bool (*getProgramNameIndexed)(CQuill*, int32_t category, int32_t index, char* text);
  // Values cross this table as double, while VST 2 parameters are float, so a value may come back
  // slightly rounded.
  double (*getParameter)(CQuill*, int32_t index);
  void (*setParameter)(CQuill*, int32_t index, double value);
  void (*getParameterName)(CQuill*, int32_t index, char* text);
  void (*getParameterLabel)(CQuill*, int32_t index, char* text);
  void (*getParameterDisplay)(CQuill*, int32_t index, char* text);
  void (*processReplacing)(CQuill*, float** inputs, float** outputs, int32_t frames);
  void (*processDoubleReplacing)(CQuill*, double** inputs, double** outputs, int32_t frames);
  // The handler stores the address of its own bytes through data instead of filling a buffer, and
  // returns their count. The bytes must stay valid after the return, because they are read only
  // then.
  int32_t (*getChunk)(CQuill*, void** data, bool isPreset);
  // Here the bytes belong to the caller; byteSize is the only bound on how far the handler may
  // read.
  int32_t (*setChunk)(CQuill*, void* data, int32_t byteSize, bool isPreset);
};

// A bitmap handle: a small heap cell holding at most one kit bitmap.
struct QuillBitmapCell;
// Users see only a pointer to an incomplete type, so the cell can be made and destroyed only
// through quillBitmapNew and quillBitmapFree. Null is a legal handle for every bitmap function and
// makes it answer 0.
typedef QuillBitmapCell* QuillBitmap;

// Plug-in object and factory.
CQuill* quillCreate(void* user, const QuillCallbacks* callbacks, audioMasterCallback host,
                    int32_t programCount, int32_t parameterCount);
AEffect* quillGetEffect(CQuill* plugin);
void* quillGetUser(CQuill* plugin);

// MIDI.
int32_t quillReceiveMidi(CQuill* plugin, int32_t* deltaFrames, int32_t* status, int32_t* data1,
                         int32_t* data2);
int32_t quillSendMidi(CQuill* plugin, int32_t deltaFrames, int32_t status, int32_t data1,
                      int32_t data2);
int32_t quillSendSysex(CQuill* plugin, int32_t deltaFrames, const uint8_t* data, int32_t length);

// Host and transport services.
int32_t quillGetNumInputs(CQuill* plugin);
int32_t quillGetNumOutputs(CQuill* plugin);
int32_t quillSetNumInputs(CQuill* plugin, int32_t count);
int32_t quillSetNumOutputs(CQuill* plugin, int32_t count);
int32_t quillSetUniqueId(CQuill* plugin, int32_t id);
float quillGetSampleRate(CQuill* plugin);
int32_t quillGetBlockSize(CQuill* plugin);
// Answers 0.0 when there is no plug-in or the host gives no time information, so check before
// dividing by it.
double quillGetTempo(CQuill* plugin);
int32_t quillIsPlaying(CQuill* plugin);
int32_t quillIsRecording(CQuill* plugin);
double quillGetPpqPos(CQuill* plugin);
double quillGetBarStartPos(CQuill* plugin);
// Also delivers the tempo, from the same host request. Any output may be null and is then skipped;
// on an answer of 0 none is written.
int32_t quillGetTimeSignature(CQuill* plugin, double* tempo, double* numerator, double* denominator);
int32_t quillUpdateDisplay(CQuill* plugin);
int32_t quillSetInitialDelay(CQuill* plugin, int32_t samples);
int32_t quillSetIsSynth(CQuill* plugin, bool flag);
int32_t quillSetParameterAutomated(CQuill* plugin, int32_t index, double value);
int32_t quillProgramsAreChunks(CQuill* plugin, bool flag);
int32_t quillGetMasterVersion(CQuill* plugin);
int32_t quillGetCurrentUniqueId(CQuill* plugin);
int32_t quillMasterIdle(CQuill* plugin);
int32_t quillGetHostVendorString(CQuill* plugin, char* text);
int32_t quillGetHostProductString(CQuill* plugin, char* text);
int32_t quillGetHostVendorVersion(CQuill* plugin);
int32_t quillGetHostLanguage(CQuill* plugin);

// Editor.
int32_t quillEnsureEditor(CQuill* plugin, int32_t width, int32_t height);
// Both pointers are required, unlike the colour outputs below: if either is null, neither is
// written and the answer is 0. The size is known even while the window is closed.
int32_t quillGetEditorSize(CQuill* plugin, int32_t* width, int32_t* height);
// Answers 0 while the editor is closed, since there is then no view to mark.
int32_t quillRedraw(CQuill* plugin);

// Drawing: each does nothing and answers 0 outside a repaint.
int32_t quillSetDrawMode(CQuill* plugin, int32_t mode);
int32_t quillSetFontColor(CQuill* plugin, int32_t red, int32_t green, int32_t blue, int32_t alpha);
int32_t quillSetFillColor(CQuill* plugin, int32_t red, int32_t green, int32_t blue, int32_t alpha);
int32_t quillSetFrameColor(CQuill* plugin, int32_t red, int32_t green, int32_t blue, int32_t alpha);
double quillGetStringWidth(CQuill* plugin, const char* text);
int32_t quillGetFontSize(CQuill* plugin);
int32_t quillMoveTo(CQuill* plugin, double x, double y);
int32_t quillLineTo(CQuill* plugin, double x, double y);
int32_t quillDrawArc(CQuill* plugin, double left, double top, double right, double bottom,
                     double startAngle, double endAngle, int32_t style);
int32_t quillDrawRect(CQuill* plugin, double left, double top, double right, double bottom,
                      int32_t style);
int32_t quillDrawEllipse(CQuill* plugin, double left, double top, double right, double bottom,
                         int32_t style);
int32_t quillDrawStringBox(CQuill* plugin, const char* text, double left, double top, double right,
                           double bottom, bool opaque, int32_t alignment);
int32_t quillDrawStringAt(CQuill* plugin, const char* text, double x, double y, bool antialias);
int32_t quillDrawStringInRect(CQuill* plugin, const char* text, double left, double top,
                              double right, double bottom, int32_t alignment, bool antialias);
int32_t quillDrawPoint(CQuill* plugin, double x, double y, int32_t red, int32_t green, int32_t blue,
                       int32_t alpha);
// Any of the four outputs may be null and is then skipped.
int32_t quillGetPoint(CQuill* plugin, double x, double y, int32_t* red, int32_t* green,
                      int32_t* blue, int32_t* alpha);
// Size and style apply to this selection only; the cached description is shared by all sizes of a
// face. A null faceName counts as an empty one.
int32_t quillSetFont(CQuill* plugin, const char* faceName, int32_t size, int32_t style);

// Bitmaps: the handle comes first.
QuillBitmap quillBitmapNew();
// Releases the bitmap and then the cell, so the handle must not be used again, nor freed twice.
// Null answers 0.
int32_t quillBitmapFree(QuillBitmap bitmap);
// Like both resource loads, this drops the bitmap already held before it tries the new one; a null
// path therefore also empties the handle.
int32_t quillBitmapLoadFile(QuillBitmap bitmap, const char* path);
int32_t quillBitmapLoadResourceName(QuillBitmap bitmap, const char* name);
int32_t quillBitmapLoadResourceId(QuillBitmap bitmap, int32_t id);
// 0.0 stands for a null or empty handle.
double quillBitmapGetWidth(QuillBitmap bitmap);
double quillBitmapGetHeight(QuillBitmap bitmap);
int32_t quillBitmapGetTransparentColor(QuillBitmap bitmap, int32_t* red, int32_t* green,
                                       int32_t* blue, int32_t* alpha);
int32_t quillBitmapSetTransparentColor(QuillBitmap bitmap, int32_t red, int32_t green, int32_t blue,
                                       int32_t alpha);
// An answer of 0 means either that the flag is off or that there is no bitmap; a width above 0
// tells the two apart.
int32_t quillBitmapGetNoAlpha(QuillBitmap bitmap);
int32_t quillBitmapSetNoAlpha(QuillBitmap bitmap, bool flag);
// Needs both a loaded bitmap and a current draw context; without either, the answer is 0.
int32_t quillBitmapDraw(QuillBitmap bitmap, CQuill* plugin, double left, double top, double right,
                        double bottom, double offsetX, double offsetY);
// Only the low eight bits of alpha count: 255 stays 255, but 256 becomes 0 and -1 becomes 255.
// Clamp beforehand if the value can leave 0 to 255.
int32_t quillBitmapDrawAlphaBlend(QuillBitmap bitmap, CQuill* plugin, double left, double top,
                                  double right, double bottom, double offsetX, double offsetY,
                                  int32_t alpha);
int32_t quillBitmapDrawTransparent(QuillBitmap bitmap, CQuill* plugin, double left, double top,
                                   double right, double bottom, double offsetX, double offsetY);
