// TKelvo: the runtime object of the compiled effect script, one per plug-in
// instance. It holds everything the script works on besides its own variables
// and defines the script's sections as virtual operations with defaults.
#pragma once

#include <cstdint>

#include "runtime/kelvo_graphics.h"
#include "runtime/script_value.h"

class TKelvo : public CKelvoMouse {
 public:
  int32_t lastRedrawClock = 0;
  int32_t initCounter = 0;

  TKelvo();
  virtual ~TKelvo();

  virtual void doOpen();    // the reset
  virtual void doClose() {}
  virtual void doSuspend() {}
  virtual void doResume();  // doInit, then doSlider
  virtual void doInit() {}
  virtual int32_t ensureInit();
  virtual void doGfx() {}
  virtual void doIdle();    // redraw timing
  virtual void doSerialize() {}
  virtual int32_t setChunk(void* data, int32_t byteCount, bool isPreset);
  virtual int32_t getChunk(void** data, bool isPreset);
  // After the frames of every audio call (also when none ran); the effect
  // works out the values that only its editor reads here.
  virtual void doBlockEnd() {}

  TKelvo(const TKelvo&) = delete;
  TKelvo& operator=(const TKelvo&) = delete;

 protected:
  void reset();
};

// Fills every slot of the table with the runtime's handlers (key slots stay null).
void kelvoInitCallbacks(QuillCallbacks& table);

// The effect's factory; the entry points make one instance through it.
TKelvo* kelvoCreateEffect();
