#include "binding/quill_view.h"

#include "binding/quill_plugin.h"

CQuillView::CQuillView(const VSTGUI::CRect& size, CQuill* plugin)
    : CView(size), plugin(plugin), viewRect(size) {}

CQuillView::~CQuillView() = default;

// The drawing functions work only while the context is current, so the
// runtime's drawing reaches the window only from here. The size handed on is
// always the whole view's, whatever part of it is being repainted.
void CQuillView::draw(VSTGUI::CDrawContext* context) {
  if (!plugin->callbacks.onDraw) return;
  plugin->drawContext = context;
  plugin->callbacks.onDraw(plugin, viewRect.right - viewRect.left, viewRect.bottom - viewRect.top);
  plugin->drawContext = nullptr;
}

// Mouse and key events count as handled whether or not the runtime takes them.
VSTGUI::CMouseEventResult CQuillView::onMouseDown(VSTGUI::CPoint& where,
                                                  const VSTGUI::CButtonState& buttons) {
  pressHeld = true;
  lastPoint = where;
  if (plugin->callbacks.onMouseDown)
    plugin->callbacks.onMouseDown(plugin, where.x, where.y, buttons.getButtonState());
  return VSTGUI::kMouseEventHandled;
}

VSTGUI::CMouseEventResult CQuillView::onMouseUp(VSTGUI::CPoint& where,
                                                const VSTGUI::CButtonState& buttons) {
  pressHeld = false;
  lastPoint = where;
  if (plugin->callbacks.onMouseUp)
    plugin->callbacks.onMouseUp(plugin, where.x, where.y, buttons.getButtonState());
  return VSTGUI::kMouseEventHandled;
}

VSTGUI::CMouseEventResult CQuillView::onMouseMoved(VSTGUI::CPoint& where,
                                                   const VSTGUI::CButtonState& buttons) {
  lastPoint = where;
  if (plugin->callbacks.onMouseMoved)
    plugin->callbacks.onMouseMoved(plugin, where.x, where.y, buttons.getButtonState());
  return VSTGUI::kMouseEventHandled;
}

void CQuillView::releaseHeldPress() {
  if (!pressHeld) return;
  pressHeld = false;
  if (plugin->callbacks.onMouseUp) plugin->callbacks.onMouseUp(plugin, lastPoint.x, lastPoint.y, 0);
}

int32_t CQuillView::onKeyDown(VstKeyCode& keyCode) {
  if (plugin->callbacks.onKeyDown)
    plugin->callbacks.onKeyDown(plugin, keyCode.character, keyCode.modifier, keyCode.virt);
  return 1;
}

int32_t CQuillView::onKeyUp(VstKeyCode& keyCode) {
  if (plugin->callbacks.onKeyUp)
    plugin->callbacks.onKeyUp(plugin, keyCode.character, keyCode.modifier, keyCode.virt);
  return 1;
}
