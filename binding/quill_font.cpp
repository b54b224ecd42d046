// quillSetFont and the plug-in's font cache: one description per face name
// (size 0, style 0), kept for the plug-in's life, so that the drawing section,
// which selects its font at every repaint, does not describe a face again each
// time. The size and style are applied when the font is selected.
#include "binding/quill_draw.h"
#include "platform/gui/font_stand_ins.h"

namespace {

VSTGUI::CFontDesc* cachedFont(CQuill& plugin, const char* faceName) {
  // Newest first: the face met last is the likeliest to be asked for again.
  for (auto entry = plugin.fontCache.rbegin(); entry != plugin.fontCache.rend(); ++entry)
    if (*entry && VSTGUI::sameIgnoringCase((*entry)->getName(), faceName)) return *entry;
  VSTGUI::CFontDesc* made = new VSTGUI::CFontDesc(faceName, 0, VSTGUI::kNormalFace);
  plugin.fontCache.push_back(made);  // the cache keeps the first reference
  return made;
}

}  // namespace

// A face the system lacks still answers 1: the kit then draws with a stand-in.
int32_t quillSetFont(CQuill* plugin, const char* faceName, int32_t size, int32_t style) {
  return quillWithContext(plugin, [&](VSTGUI::CDrawContext& c) {
    c.setFont(cachedFont(*plugin, faceName ? faceName : ""), size, style);
  });
}
