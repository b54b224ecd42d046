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
