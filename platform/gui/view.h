// A view: a rectangle of the frame that draws itself and receives the mouse
// and key events that fall on it. Coordinates are the frame's.
#pragma once

#include <cstdint>

#include "platform/gui/base_object.h"
#include "platform/gui/button_state.h"
#include "platform/gui/geometry.h"

struct VstKeyCode;

namespace VSTGUI {

class CDrawContext;
class CFrame;
class CViewContainer;

class CView : public CBaseObject {
 public:
  explicit CView(const CRect& size);
  ~CView() override;

  virtual void draw(CDrawContext* context);

  virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
  virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
  virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
  // 1 when the key was used, -1 when not.
  virtual int32_t onKeyDown(VstKeyCode& keyCode);
  virtual int32_t onKeyUp(VstKeyCode& keyCode);

  // Marks an area for repainting; the view's draw runs at the frame's next paint.
  virtual void invalidRect(const CRect& rect);
  void invalid() { invalidRect(size); }

  const CRect& getViewSize() const { return size; }
  virtual void setViewSize(const CRect& rect);

  CViewContainer* getParentView() const { return parent; }
  // The frame the view lives in, or null while it is in none.
  virtual CFrame* getFrame() const;

 protected:
  friend class CViewContainer;
  CRect size;
  CViewContainer* parent = nullptr;
};

}  // namespace VSTGUI
