// A view that holds child views. addView takes over the reference its caller
// made the child with; the container releases its children when it ends.
#pragma once

#include <vector>

#include "platform/gui/view.h"

namespace VSTGUI {

class CViewContainer : public CView {
 public:
  explicit CViewContainer(const CRect& size);
  ~CViewContainer() override;

  // Takes over the caller's reference; answers false (and releases nothing)
  // for a null view or one that already has a parent.
  bool addView(CView* view);
  // Takes the view out and releases the container's reference to it.
  bool removeView(CView* view);
  void removeAll();
  int32_t getNbViews() const { return static_cast<int32_t>(children.size()); }
  CView* getView(int32_t index) const;
  // The topmost child under `where`, or null.
  CView* getViewAt(const CPoint& where) const;

  // Draws the children that overlap `area`, oldest first.
  void drawChildren(CDrawContext* context, const CRect& area);
  void draw(CDrawContext* context) override;

 private:
  std::vector<CView*> children;
};

}  // namespace VSTGUI
