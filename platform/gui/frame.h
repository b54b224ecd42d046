// The frame: the top of a view tree, shown in a native child window of the
// host's window. Invalidated areas are collected and painted together at the
// next paint, which draws every view that overlaps them.
#pragma once

#include <cstdint>

#include "platform/gui/backend.h"
#include "platform/gui/view_container.h"

namespace VSTGUI {

class VSTGUIEditorInterface;

class CFrame : public CViewContainer {
 public:
  // `parentWindow` is the host's window (X11 Window id or HWND). Without one,
  // or when the window cannot be made, the frame has no window: invalidations
  // are still collected and paint() can be driven by hand.
  CFrame(const CRect& size, void* parentWindow, VSTGUIEditorInterface* editor);
  ~CFrame() override;

  VSTGUIEditorInterface* getEditor() const { return editor; }
  void* getParentWindow() const { return parentWindow; }
  // The frame's own native window, or null.
  void* getNativeWindow() const;
  bool hasWindow() const { return platform != nullptr; }

  // Reads pending window events and paints what is invalid.
  void idle();

  void invalidRect(const CRect& rect) override;
  bool isDirty() const { return !dirty.isEmpty(); }
  CRect getDirtyRect() const { return dirty; }
  // Hands out the invalid area (within the frame) and forgets it.
  CRect takeDirtyRect();
  // Draws the views overlapping `area` into `context`, clipped to `area`.
  void drawArea(CDrawContext* context, const CRect& area);
  // takeDirtyRect + drawArea; answers the area painted (empty when nothing was).
  CRect paint(CDrawContext* context);

  // Window events from the back end, in frame coordinates. A press goes to the
  // view under the point, which then gets the moves and the release that
  // follow it; other moves go to the view under the point.
  CMouseEventResult dispatchMouseDown(CPoint where, int32_t buttons);
  CMouseEventResult dispatchMouseUp(CPoint where, int32_t buttons);
  CMouseEventResult dispatchMouseMoved(CPoint where, int32_t buttons);

  // A key goes to the views, topmost first, until one uses it (1); -1 when
  // none does.
  int32_t onKeyDown(VstKeyCode& keyCode) override;
  int32_t onKeyUp(VstKeyCode& keyCode) override;

  CFrame* getFrame() const override { return const_cast<CFrame*>(this); }

 private:
  int32_t dispatchKey(VstKeyCode& keyCode, bool down);
  CView* mouseTarget(const CPoint& where) const;
  void releaseCapture();

  VSTGUIEditorInterface* editor;
  void* parentWindow;
  PlatformFrame* platform = nullptr;
  CRect dirty;
  CView* capture = nullptr;  // holds one reference while set
};

}  // namespace VSTGUI
