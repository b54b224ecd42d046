// The pattern that the frame tests of both back ends paint and read back: a
// red box from (10, 10) to (110, 60), green lines along row 0 and column 700,
// and the lit blue meter cell (image 10) at (300, 300).
#pragma once

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

inline void drawTestPattern(VSTGUI::CDrawContext* context) {
  using namespace VSTGUI;
  context->setFillColor(CColor::make(255, 0, 0, 255));
  context->drawRect(CRect(10, 10, 110, 60), kDrawFilled);
  context->setFrameColor(CColor::make(0, 255, 0, 255));
  context->moveTo(CPoint(0, 0));
  context->lineTo(CPoint(700, 0));
  context->lineTo(CPoint(700, 500));
  CBitmap cell{CResourceDescription(10)};
  cell.draw(context, CRect(300, 300, 350, 350));
}
