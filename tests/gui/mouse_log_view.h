// A test view that logs the mouse events it receives.
#pragma once

#include <vector>

#include "platform/gui/view.h"

// The view's three mouse handlers append what they receive, in order of arrival, to one public
// list that a test reads afterwards.
struct MouseEvent {
  char kind;  // 'd' down, 'u' up, 'm' moved
  VSTGUI::CPoint where;
  int32_t buttons;
};

class MouseLogView : public VSTGUI::CView {
 public:
  using CView::CView;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override {
    return log('d', where, buttons);
  }
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override {
    return log('u', where, buttons);
  }
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override {
    return log('m', where, buttons);
  }

  std::vector<MouseEvent> events;

 private:
  VSTGUI::CMouseEventResult log(char kind, const VSTGUI::CPoint& where,
                                const VSTGUI::CButtonState& buttons) {
    // The position is stored by value, so an entry stays as it was even if the caller later
    // changes the point it passed by reference.
    events.push_back({kind, where, buttons.getButtonState()});
    return VSTGUI::kMouseEventHandled;
  }
};
