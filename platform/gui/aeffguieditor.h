// The base of a plug-in editor made with this kit: a VST 2.4 editor that
// shows one frame. It installs itself in its effect when made.
#pragma once

#include "platform/gui/editor_interface.h"
#include "platform/gui/frame.h"
#include "platform/vst/aeffeditor.h"

class AEffGUIEditor : public AEffEditor, public VSTGUI::VSTGUIEditorInterface {
 public:
  explicit AEffGUIEditor(AudioEffect* effect);
  ~AEffGUIEditor() override;

  bool getRect(ERect** rect) override;
  bool open(void* ptr) override;
  // Releases the frame, if any.
  void close() override;
  // Lets the frame read its events and repaint, unless already inside that.
  void idle() override;
  void doIdleStuff() override;
  // Keys go to the open frame's views; false while closed or when no view
  // uses the key.
  bool onKeyDown(VstKeyCode& keyCode) override;
  bool onKeyUp(VstKeyCode& keyCode) override;
  // No view of this kit turns like a knob: any mode is accepted.
  bool setKnobMode(int32_t) override { return true; }

 protected:
  void releaseFrame();
  bool sendKey(VstKeyCode& keyCode, bool down);

  ERect rect = {0, 0, 0, 0};

 private:
  bool inIdle = false;
};
