// CQuillEditor: the plug-in's editor, one frame holding one CQuillView that
// covers it. Made once per plug-in by quillEnsureEditor; the host opens and
// closes it any number of times, and every open makes a new frame and view.
#pragma once

#include <cstdint>

#include "platform/gui/aeffguieditor.h"

class CQuill;
class CQuillView;

class CQuillEditor : public AEffGUIEditor {
 public:
  CQuillEditor(CQuill* plugin, int32_t width, int32_t height);
  ~CQuillEditor() override;

  // Opens in the host's window. A frame left open by a host that did not close
  // it goes first. Answers false, and stays closed, when no window could be
  // made there (no display, no such parent window).
  bool open(void* parentWindow) override;
  void close() override;
  // Lets the runtime time its redraws while open, then the frame paints.
  void idle() override;

  CQuill* plugin;
  CQuillView* view;  // owned by the frame; null while closed
  int32_t width;
  int32_t height;
};

// The plug-in's editor when it is one of ours, else null.
CQuillEditor* quillEditorOf(CQuill* plugin);
