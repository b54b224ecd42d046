#include "binding/quill_editor.h"

#include "binding/quill_plugin.h"
#include "binding/quill_view.h"
#include "platform/gui/frame.h"

CQuillEditor::CQuillEditor(CQuill* plugin, int32_t width, int32_t height)
    : AEffGUIEditor(plugin), plugin(plugin), view(nullptr), width(width), height(height) {
  rect.top = 0;
  rect.left = 0;
  rect.bottom = static_cast<int16_t>(height);
  rect.right = static_cast<int16_t>(width);
}

// The base releases the frame, and with it the view.
CQuillEditor::~CQuillEditor() = default;

bool CQuillEditor::open(void* parentWindow) {
  // A second open without a close would otherwise leave the first window
  // behind, still drawing into a plug-in that knows only the new view.
  close();
  AEffGUIEditor::open(parentWindow);
  const VSTGUI::CRect size(0, 0, width, height);
  frame = new VSTGUI::CFrame(size, parentWindow, this);
  if (!frame->hasWindow()) {
    close();
    return false;
  }
  // The frame takes over the view's first reference: releasing the frame ends it.
  view = new CQuillView(size, plugin);
  frame->addView(view);
  return true;
}

void CQuillEditor::close() {
  // Without this, a button held as the window goes stays down in the runtime
  // and keeps acting in the next open.
  if (view) view->releaseHeldPress();
  view = nullptr;
  AEffGUIEditor::close();
}

void CQuillEditor::idle() {
  if (view && frame && plugin->callbacks.onIdle) plugin->callbacks.onIdle(plugin);
  AEffGUIEditor::idle();
}

CQuillEditor* quillEditorOf(CQuill* plugin) {
  return plugin ? dynamic_cast<CQuillEditor*>(plugin->getEditor()) : nullptr;
}

int32_t quillEnsureEditor(CQuill* plugin, int32_t width, int32_t height) {
  if (!plugin || plugin->getEditor()) return 0;
  // The editor installs itself in the plug-in as it is made.
  plugin->setEditor(new CQuillEditor(plugin, width, height));
  return 1;
}

int32_t quillGetEditorSize(CQuill* plugin, int32_t* width, int32_t* height) {
  const CQuillEditor* editor = quillEditorOf(plugin);
  if (!editor || !width || !height) return 0;
  *width = editor->width;
  *height = editor->height;
  return 1;
}

// Marks the whole view for repainting; the frame paints it at its next paint.
int32_t quillRedraw(CQuill* plugin) {
  CQuillEditor* editor = quillEditorOf(plugin);
  if (!editor || !editor->view) return 0;
  editor->view->invalidRect(editor->view->viewRect);
  return 1;
}
