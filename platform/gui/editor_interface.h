// What a frame knows of the editor that owns it.
#pragma once

namespace VSTGUI {

class CFrame;

class VSTGUIEditorInterface {
 public:
  virtual ~VSTGUIEditorInterface() = default;
  // Called by a frame that wants idle work done outside the host's idle.
  virtual void doIdleStuff() {}
  virtual CFrame* getFrame() const { return frame; }

 protected:
  CFrame* frame = nullptr;
};

}  // namespace VSTGUI
