// CQuillView: the one view of the editor. It lays nothing out: it hands its
// whole area to the runtime's drawing handler, with the draw context made
// current in the plug-in for just that call, and passes mouse and key events on.
#pragma once

#include <cstdint>

#include "platform/gui/view.h"

class CQuill;

class CQuillView : public VSTGUI::CView {
 public:
  CQuillView(const VSTGUI::CRect& size, CQuill* plugin);
  ~CQuillView() override;

  void draw(VSTGUI::CDrawContext* context) override;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  int32_t onKeyDown(VstKeyCode& keyCode) override;
  int32_t onKeyUp(VstKeyCode& keyCode) override;

  // Hands the runtime the release of a press still held, at the last point it
  // was told: the window is about to go, and that release would never come.
  void releaseHeldPress();

  CQuill* plugin;
  VSTGUI::CRect viewRect;

 private:
  bool pressHeld = false;
  VSTGUI::CPoint lastPoint;
};
