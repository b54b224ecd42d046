/*
 * Children are kept in the order they were added: drawing runs forward and hit testing backward,
 * so the newest is on top in both. Each entry stands for one reference, received in addView and
 * given back when the child leaves. A child's `parent` is set and cleared along with its entry.
 */
#include "platform/gui/view_container.h"

#include <algorithm>

#include "platform/gui/draw_context.h"

namespace VSTGUI {

CViewContainer::CViewContainer(const CRect& size) : CView(size) {}

CViewContainer::~CViewContainer() { removeAll(); }

bool CViewContainer::addView(CView* view) {
  if (!view || view->parent) return false;
  view->parent = this;
  children.push_back(view);
  // This needs `parent` set, since the area travels up through it.
  view->invalid();
  return true;
}

bool CViewContainer::removeView(CView* view) {
  auto it = std::find(children.begin(), children.end(), view);
  if (it == children.end()) return false;
  children.erase(it);
  // The area must be marked while `parent` still leads to the frame. forget() comes last because
  // it may destroy the view.
  view->invalid();
  view->parent = nullptr;
  view->forget();
  return true;
}

void CViewContainer::removeAll() {
  // Newest first, each taken out before it is released.
  while (!children.empty()) {
    CView* view = children.back();
    children.pop_back();
    view->parent = nullptr;
    view->forget();
  }
}

CView* CViewContainer::getView(int32_t index) const {
  if (index < 0 || index >= getNbViews()) return nullptr;
  return children[static_cast<size_t>(index)];
}

CView* CViewContainer::getViewAt(const CPoint& where) const {
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if ((*it)->getViewSize().pointInside(where)) return *it;
  return nullptr;
}

void CViewContainer::drawChildren(CDrawContext* context, const CRect& area) {
  if (!context) return;
  // A child may release views while drawing; walk a snapshot and keep each alive.
  std::vector<CView*> snapshot(children);
  for (CView* view : snapshot) view->remember();
  for (CView* view : snapshot) {
    // A view removed by an earlier child's draw is still drawn here; one added meanwhile waits for
    // the next draw.
    if (view->getViewSize().rectOverlap(area)) view->draw(context);
  }
  for (CView* view : snapshot) view->forget();
}

void CViewContainer::draw(CDrawContext* context) { drawChildren(context, size); }

}  // namespace VSTGUI
