// CQuill: the plug-in object the host talks to, one per instance. It answers
// MIDI events and canDo itself, forwards the other requests it overrides to
// its copy of the runtime's handler table, and leaves the rest to AudioEffectX.
#pragma once

#include <cstdint>
#include <vector>

#include "binding/quill.h"
#include "platform/vst/aeffectx.h"
#include "platform/vst/audioeffectx.h"

namespace VSTGUI {
class CDrawContext;
class CFontDesc;
}  // namespace VSTGUI

constexpr int32_t kMidiRingSize = 1000;

class CQuill : public AudioEffectX {
 public:
  CQuill(void* user, const QuillCallbacks& table, audioMasterCallback host, int32_t programCount,
         int32_t parameterCount);
  ~CQuill() override;

  void open() override;
  void close() override;
  void suspend() override;
  void resume() override;
  void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;
  void processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames) override;
  void setParameter(int32_t index, float value) override;
  float getParameter(int32_t index) override;
  void setProgramName(char* name) override;
  void getProgramName(char* name) override;
  void getParameterLabel(int32_t index, char* label) override;
  void getParameterDisplay(int32_t index, char* text) override;
  void getParameterName(int32_t index, char* text) override;
  int32_t getChunk(void** data, bool isPreset) override;
  int32_t setChunk(void* data, int32_t byteSize, bool isPreset) override;
  bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
  int32_t processEvents(VstEvents* events) override;
  bool getEffectName(char* name) override;
  bool getVendorString(char* text) override;
  bool getProductString(char* text) override;
  int32_t getVendorVersion() override;
  int32_t canDo(char* text) override;

  void* user;                             // the runtime object; never dereferenced here
  VSTGUI::CDrawContext* drawContext;      // set only while the view draws
  int32_t midiWritePos;                   // moved only by processEvents
  int32_t midiReadPos;                    // moved only by quillReceiveMidi
  std::vector<VSTGUI::CFontDesc*> fontCache;  // one owned reference each
  std::vector<VstMidiEvent> midiRing;     // kMidiRingSize records, sized once
  QuillCallbacks callbacks;
};
