// What the drawing, font and bitmap functions share: the draw context that is
// current while the view draws (null at every other moment), and the rule that
// without it a function does nothing and answers 0.
#pragma once

#include <cstdint>

#include "binding/quill_plugin.h"
#include "platform/gui/vstgui.h"

inline VSTGUI::CDrawContext* quillDrawContext(CQuill* plugin) {
  return plugin ? plugin->drawContext : nullptr;
}

// Runs `call` on the current draw context and answers 1; answers 0 without one.
template <typename Call>
int32_t quillWithContext(CQuill* plugin, Call call) {
  VSTGUI::CDrawContext* context = quillDrawContext(plugin);
  if (!context) return 0;
  call(*context);
  return 1;
}
