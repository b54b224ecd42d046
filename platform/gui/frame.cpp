/*
 * Ties a tree of views to a native window. Invalid areas gather in one dirty rectangle until a
 * paint takes it, and mouse events go to the captured view or else the one under the pointer. Keys
 * are offered to the direct children until one uses them. Views are kept referenced while their
 * handlers run, because a handler may remove them.
 */
#include "platform/gui/frame.h"

#include <vector>

#include "platform/gui/draw_context.h"

namespace VSTGUI {

CFrame::CFrame(const CRect& size, void* parentWindow, VSTGUIEditorInterface* editor)
    : CViewContainer(size), editor(editor), parentWindow(parentWindow) {
  // Without a parent there is no window, yet dirty areas still gather and paint works on a given
  // context.
  if (parentWindow) platform = platformCreateFrame(*this, parentWindow);
  dirty = size;
}

CFrame::~CFrame() {
  releaseCapture();
  delete platform;  // the window goes before the views it shows
  platform = nullptr;
}

void* CFrame::getNativeWindow() const { return platform ? platform->getNativeHandle() : nullptr; }

void CFrame::idle() {
  if (platform) platform->idle();
}

void CFrame::invalidRect(const CRect& rect) {
  CRect area(rect);
  area.bound(size);
  if (area.isEmpty()) return;
  dirty.unite(area);
  if (platform) platform->invalidate(area);
}

CRect CFrame::takeDirtyRect() {
  CRect area(dirty);
  area.bound(size);
  // Emptied before drawing starts, so an area invalidated by a view's draw is kept for the next
  // paint.
  dirty = CRect();
  return area;
}

void CFrame::drawArea(CDrawContext* context, const CRect& area) {
  if (!context || area.isEmpty()) return;
  context->setClipRect(area);
  remember();  // a view's draw must not end the frame under our feet
  drawChildren(context, area);
  forget();
}

CRect CFrame::paint(CDrawContext* context) {
  if (!context) return CRect();
  const CRect area = takeDirtyRect();
  drawArea(context, area);
  return area;
}

CView* CFrame::mouseTarget(const CPoint& where) const {
  // A captured view that has left its parent gets nothing, and no other view takes its place until
  // the capture ends.
  if (capture) return capture->getParentView() ? capture : nullptr;
  return getViewAt(where);
}

void CFrame::releaseCapture() {
  if (capture) capture->forget();
  capture = nullptr;
}

CMouseEventResult CFrame::dispatchMouseDown(CPoint where, int32_t buttons) {
  CView* view = mouseTarget(where);
  if (!view) return kMouseEventNotHandled;
  if (!capture) {
    // Captured before the handler runs and whatever it answers, so later moves and the release
    // reach this view even outside its bounds.
    capture = view;
    capture->remember();
  }
  view->remember();
  const CMouseEventResult result = view->onMouseDown(where, CButtonState(buttons));
  view->forget();
  return result;
}

CMouseEventResult CFrame::dispatchMouseUp(CPoint where, int32_t buttons) {
  CView* view = mouseTarget(where);
  CMouseEventResult result = kMouseEventNotHandled;
  if (view) {
    view->remember();
    result = view->onMouseUp(where, CButtonState(buttons));
    view->forget();
  }
  // Ends the capture even when no view received the event.
  releaseCapture();
  return result;
}

CMouseEventResult CFrame::dispatchMouseMoved(CPoint where, int32_t buttons) {
  CView* view = mouseTarget(where);
  if (!view) return kMouseEventNotHandled;
  view->remember();
  const CMouseEventResult result = view->onMouseMoved(where, CButtonState(buttons));
  view->forget();
  return result;
}

int32_t CFrame::onKeyDown(VstKeyCode& keyCode) { return dispatchKey(keyCode, true); }

int32_t CFrame::onKeyUp(VstKeyCode& keyCode) { return dispatchKey(keyCode, false); }

int32_t CFrame::dispatchKey(VstKeyCode& keyCode, bool down) {
  // A view may take views out (or end the editor) while it handles the key:
  // walk a snapshot, keep each alive, and skip those no longer here.
  std::vector<CView*> views;
  // Highest index first, so the view added last is asked first.
  for (int32_t i = getNbViews() - 1; i >= 0; --i) views.push_back(getView(i));
  for (CView* view : views) view->remember();
  int32_t result = -1;
  for (CView* view : views) {
    if (view->getParentView() != this) continue;
    result = down ? view->onKeyDown(keyCode) : view->onKeyUp(keyCode);
    if (result == 1) break;
    // Any answer but 1 counts as unused and is reported as -1.
    result = -1;
  }
  for (CView* view : views) view->forget();
  return result;
}

}  // namespace VSTGUI
