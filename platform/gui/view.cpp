/*
 * By default a view draws nothing and leaves mouse and key events unused. Invalid areas and the
 * search for the frame climb the parent chain until an override answers; without a parent the area
 * is dropped and the frame is null.
 */
#include "platform/gui/view.h"

#include "platform/gui/view_container.h"

namespace VSTGUI {

CView::CView(const CRect& size) : size(size) {}

CView::~CView() = default;

void CView::draw(CDrawContext*) {}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&) { return kMouseEventNotHandled; }
CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&) { return kMouseEventNotHandled; }
CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&) {
  return kMouseEventNotHandled;
}
int32_t CView::onKeyDown(VstKeyCode&) { return -1; }
int32_t CView::onKeyUp(VstKeyCode&) { return -1; }

void CView::invalidRect(const CRect& rect) {
  if (parent) parent->invalidRect(rect);
}

void CView::setViewSize(const CRect& rect) {
  // The old place is marked before `size` changes, so that what the view uncovers is repainted
  // too.
  invalid();
  size = rect;
  invalid();
}

CFrame* CView::getFrame() const { return parent ? parent->getFrame() : nullptr; }

}  // namespace VSTGUI
