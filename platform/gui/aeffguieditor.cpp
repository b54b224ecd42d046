#include "platform/gui/aeffguieditor.h"

#include "platform/vst/audioeffect.h"

AEffGUIEditor::AEffGUIEditor(AudioEffect* effect) : AEffEditor(effect) {
  if (effect) effect->setEditor(this);
}

// A host may delete the effect with the editor still open: the frame (and with
// it the window and the views) goes too.
AEffGUIEditor::~AEffGUIEditor() { releaseFrame(); }

void AEffGUIEditor::releaseFrame() {
  VSTGUI::CFrame* open = frame;
  frame = nullptr;
  if (open) open->forget();
}

bool AEffGUIEditor::getRect(ERect** out) {
  if (!out) return false;
  *out = &rect;
  return true;
}

bool AEffGUIEditor::open(void* ptr) { return AEffEditor::open(ptr); }

void AEffGUIEditor::close() {
  releaseFrame();
  AEffEditor::close();
}

void AEffGUIEditor::idle() {
  if (inIdle) return;
  inIdle = true;
  if (frame) frame->idle();
  inIdle = false;
}

void AEffGUIEditor::doIdleStuff() { idle(); }

bool AEffGUIEditor::onKeyDown(VstKeyCode& keyCode) { return sendKey(keyCode, true); }

bool AEffGUIEditor::onKeyUp(VstKeyCode& keyCode) { return sendKey(keyCode, false); }

bool AEffGUIEditor::sendKey(VstKeyCode& keyCode, bool down) {
  VSTGUI::CFrame* target = frame;
  if (!target) return false;
  // The view that takes the key may have the editor closed; the frame ends
  // only once the key is through.
  target->remember();
  const int32_t result = down ? target->onKeyDown(keyCode) : target->onKeyUp(keyCode);
  target->forget();
  return result == 1;
}
