// The editor interface of a VST 2.4 effect: the effect forwards the host's
// editor requests to the one it has installed.
#pragma once

#include <cstdint>

#include "platform/vst/aeffectx.h"

class AudioEffect;

class AEffEditor {
 public:
  explicit AEffEditor(AudioEffect* effect = nullptr) : effect(effect) {}
  virtual ~AEffEditor() = default;

  virtual AudioEffect* getEffect() { return effect; }
  // Stores the editor's rectangle (owned by the editor); false when it has none.
  virtual bool getRect(ERect** rect) {
    *rect = nullptr;
    return false;
  }
  // `ptr` is the host's parent window (HWND on Windows, X11 window id on Linux).
  virtual bool open(void* ptr) {
    systemWindow = ptr;
    return false;
  }
  virtual void close() { systemWindow = nullptr; }
  virtual bool isOpen() { return systemWindow != nullptr; }
  virtual void idle() {}
  virtual bool onKeyDown(VstKeyCode&) { return false; }
  virtual bool onKeyUp(VstKeyCode&) { return false; }
  virtual bool setKnobMode(int32_t) { return false; }

  AEffEditor(const AEffEditor&) = delete;
  AEffEditor& operator=(const AEffEditor&) = delete;

 protected:
  AudioEffect* effect;
  void* systemWindow = nullptr;
};
