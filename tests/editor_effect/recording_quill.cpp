// Recording definitions of the binding's editor, drawing and bitmap functions.
// Like the binding, every drawing call does nothing and answers 0 outside a
// repaint, and a bitmap draws only when it holds an image.
#include "tests/editor_effect/recording_quill.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "binding/quill.h"

// Writes drawing calls into one shared Recorder instead of onto a screen. The setters for mode and
// colours leave their values there; the drawing functions append a Call through add(), which
// stamps the current mode, then fill in the colour that applies and leave a text line through
// note(). Whoever uses it must set the recorder's drawing flag first. Bitmaps are heap cells that
// the caller gets from quillBitmapNew and gives back to quillBitmapFree; loading one only looks up
// its size in the recorder's tables and opens no file.
struct QuillBitmapCell {
  bool loaded = false;
  int32_t resource = -1;
  std::string source;
  ImageSize size{0, 0};
};

// One instance serves the whole process, made at first use. What one test leaves in it is still
// there for the next until something resets it.
Recorder& recorder() {
  static Recorder instance;
  return instance;
}

// Returns copies in call order, so a result stays valid after the recorder is cleared or grows.
std::vector<Call> Recorder::of(Op op) const {
  std::vector<Call> out;
  for (const Call& c : calls) {
    if (c.op == op) out.push_back(c);
  }
  return out;
}

// Replaces the resource table, including entries a test added, but leaves the file table alone.
// Numbers outside 0 to 32 get no entry, so loading them by id fails.
void Recorder::installEditorImages() {
  resources.clear();
  // Both ends of the range are included: 1 to 4 fills four entries.
  auto put = [this](int32_t first, int32_t last, double w, double h) {
    for (int32_t n = first; n <= last; ++n) resources[n] = {w, h};
  };
  put(0, 0, 99, 99);
  put(1, 4, 200, 100);
  put(5, 8, 75, 75);
  put(9, 16, 50, 50);
  put(17, 23, 200, 100);
  put(24, 31, 100, 20);
  put(32, 32, 201, 201);
}

namespace {

Recorder& r() { return recorder(); }

// The attribute lets the compiler check each caller's arguments against the format. GCC accepts it
// in this position only on a declaration, hence the separate definition.
void note(const char* format, ...) __attribute__((format(printf, 1, 2)));
void note(const char* format, ...) {
  // vsnprintf cuts a longer line to 511 characters; the Call keeps the text in full.
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  r().trace.emplace_back(line);
}

// The reference points into the vector and holds only until the next call is added, so callers
// fill in the remaining fields straight away. Calling note() in between does no harm, as it
// touches only the trace.
Call& add(Op op, double left, double top, double right, double bottom) {
  Call c;
  c.op = op;
  c.left = left;
  c.top = top;
  c.right = right;
  c.bottom = bottom;
  c.drawMode = r().drawMode;
  r().calls.push_back(c);
  return r().calls.back();
}

}  // namespace

// This and the next two answer 0 even during a repaint and leave no trace.
int32_t quillEnsureEditor(CQuill*, int32_t, int32_t) { return 0; }
int32_t quillGetEditorSize(CQuill*, int32_t*, int32_t*) { return 0; }
int32_t quillRedraw(CQuill*) { return 0; }

// The mode stays in effect until set again; clearCalls() does not reset it, nor the colours.
int32_t quillSetDrawMode(CQuill*, int32_t mode) {
  if (!r().drawing) return 0;
  r().drawMode = mode;
  note("mode %d", mode);
  return 1;
}

// One body for three setters: member picks the recorder's field, and name is a string literal that
// the compiler joins to the format after it.
#define QUILL_SET_COLOR(function, member, name)                                        \
  int32_t function(CQuill*, int32_t red, int32_t green, int32_t blue, int32_t alpha) { \
    if (!r().drawing) return 0;                                                        \
    r().member = rgba(red, green, blue, alpha);                                        \
    note(name " %d %d %d %d", red, green, blue, alpha);                                \
    return 1;                                                                          \
  }
// Text takes the font colour, rectangles the fill colour and lines the frame colour.
QUILL_SET_COLOR(quillSetFontColor, font, "font")
QUILL_SET_COLOR(quillSetFillColor, fill, "fill")
QUILL_SET_COLOR(quillSetFrameColor, frame, "frame")
#undef QUILL_SET_COLOR

double quillGetStringWidth(CQuill*, const char* text) {
  // Outside a repaint text measures 0, so layout based on it does not advance.
  if (!r().drawing) return 0.0;
  note("width %s", text);
  // Zero means no fixed answer, so a test that wants zero widths sets charWidth to 0 instead.
  // Otherwise bytes are counted, not characters: "abc" gives 21, and a two-byte UTF-8 letter gives
  // 14.
  if (r().widthAnswer != 0.0) return r().widthAnswer;
  return r().charWidth * static_cast<double>(std::strlen(text));
}

int32_t quillGetFontSize(CQuill*) { return r().drawing ? 11 : 0; }

// Only moves the pen and leaves a trace line; a Call appears once quillLineTo draws from here.
int32_t quillMoveTo(CQuill*, double x, double y) {
  if (!r().drawing) return 0;
  r().linePenX = x;
  r().linePenY = y;
  note("move %g %g", x, y);
  return 1;
}

int32_t quillLineTo(CQuill*, double x, double y) {
  if (!r().drawing) return 0;
  // Must come before the pen is updated, since the line starts at the old position. Afterwards the
  // pen sits at the end, so a further quillLineTo continues from there.
  add(Op::kLine, r().linePenX, r().linePenY, x, y).color = r().frame;
  note("line %g %g", x, y);
  r().linePenX = x;
  r().linePenY = y;
  return 1;
}

int32_t quillDrawArc(CQuill*, double, double, double, double, double, double, int32_t) {
  return r().drawing ? 1 : 0;
}

int32_t quillDrawRect(CQuill*, double left, double top, double right, double bottom,
                      int32_t style) {
  if (!r().drawing) return 0;
  Call& c = add(Op::kRect, left, top, right, bottom);
  c.style = style;
  c.color = r().fill;
  note("rect %g %g %g %g %d", left, top, right, bottom, style);
  return 1;
}

int32_t quillDrawEllipse(CQuill*, double, double, double, double, int32_t) {
  return r().drawing ? 1 : 0;
}

int32_t quillDrawStringBox(CQuill*, const char* text, double left, double top, double right,
                           double bottom, bool opaque, int32_t alignment) {
  if (!r().drawing) return 0;
  Call& c = add(Op::kText, left, top, right, bottom);
  c.text = text;
  c.style = alignment;
  c.opaque = opaque;
  c.color = r().font;
  note("text '%s' %g %g %g %g %d %d", text, left, top, right, bottom, opaque ? 1 : 0, alignment);
  return 1;
}

int32_t quillDrawStringAt(CQuill*, const char*, double, double, bool) { return r().drawing ? 1 : 0; }
int32_t quillDrawStringInRect(CQuill*, const char*, double, double, double, double, int32_t,
                              bool) {
  return r().drawing ? 1 : 0;
}
int32_t quillDrawPoint(CQuill*, double, double, int32_t, int32_t, int32_t, int32_t) {
  return r().drawing ? 1 : 0;
}
int32_t quillGetPoint(CQuill*, double, double, int32_t* red, int32_t* green, int32_t* blue,
                      int32_t* alpha) {
  // During a repaint the answer is opaque black, whatever has been drawn.
  if (!r().drawing) return 0;
  *red = 0;
  *green = 0;
  *blue = 0;
  *alpha = 255;
  return 1;
}

int32_t quillSetFont(CQuill*, const char* faceName, int32_t size, int32_t style) {
  if (!r().drawing) return 0;
  const auto& missing = r().missingFaces;
  const bool refused = std::find(missing.begin(), missing.end(), faceName) != missing.end();
  // A refused face is recorded too, so a test can see each attempt in a fallback. The Call's
  // fields are borrowed: style holds the size and image the font style.
  Call& c = add(Op::kFont, 0, 0, 0, 0);
  c.text = faceName;
  c.style = size;
  c.image = style;
  note("font '%s' %d %d -> %d", faceName, size, style, refused ? 0 : 1);
  return refused ? 0 : 1;
}

QuillBitmap quillBitmapNew() {
  // Raised here and lowered in quillBitmapFree, so a count back at its starting value means each
  // handle made since then was freed.
  ++r().liveBitmaps;
  return new QuillBitmapCell();
}

int32_t quillBitmapFree(QuillBitmap bitmap) {
  if (bitmap == nullptr) return 0;
  --r().liveBitmaps;
  delete bitmap;
  return 1;
}

// The path is noted before the lookup, so failed attempts show as well. The cell is emptied first:
// a failed load also loses the image it held before.
int32_t quillBitmapLoadFile(QuillBitmap bitmap, const char* path) {
  if (bitmap == nullptr) return 0;
  r().fileLoads.emplace_back(path);
  *bitmap = QuillBitmapCell();
  const auto found = r().files.find(path);
  if (found == r().files.end()) return 0;
  bitmap->loaded = true;
  bitmap->source = path;
  bitmap->size = found->second;
  return 1;
}

// Fails for any name, but still empties the bitmap as the other loaders do.
int32_t quillBitmapLoadResourceName(QuillBitmap bitmap, const char*) {
  if (bitmap != nullptr) *bitmap = QuillBitmapCell();
  return 0;
}

// Works like the file loader, keyed by number. Only this one sets resource, so a bitmap from a
// file keeps -1.
int32_t quillBitmapLoadResourceId(QuillBitmap bitmap, int32_t id) {
  if (bitmap == nullptr) return 0;
  r().resourceLoads.push_back(id);
  *bitmap = QuillBitmapCell();
  const auto found = r().resources.find(id);
  if (found == r().resources.end()) return 0;
  bitmap->loaded = true;
  bitmap->resource = id;
  bitmap->source = "resource " + std::to_string(id);
  bitmap->size = found->second;
  return 1;
}

double quillBitmapGetWidth(QuillBitmap bitmap) {
  return bitmap != nullptr && bitmap->loaded ? bitmap->size.width : 0.0;
}
double quillBitmapGetHeight(QuillBitmap bitmap) {
  return bitmap != nullptr && bitmap->loaded ? bitmap->size.height : 0.0;
}
int32_t quillBitmapGetTransparentColor(QuillBitmap, int32_t*, int32_t*, int32_t*, int32_t*) {
  return 0;
}
int32_t quillBitmapSetTransparentColor(QuillBitmap, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t quillBitmapGetNoAlpha(QuillBitmap) { return 0; }
int32_t quillBitmapSetNoAlpha(QuillBitmap, bool) { return 0; }

int32_t quillBitmapDraw(QuillBitmap bitmap, CQuill*, double left, double top, double right,
                        double bottom, double offsetX, double offsetY) {
  // An empty bitmap answers 0 and records nothing, so a blit in the list proves that a load
  // succeeded.
  if (!r().drawing || bitmap == nullptr || !bitmap->loaded) return 0;
  Call& c = add(Op::kBlit, left, top, right, bottom);
  c.offsetX = offsetX;
  c.offsetY = offsetY;
  c.image = bitmap->resource;
  c.text = bitmap->source;
  note("blit %s %g %g %g %g", bitmap->source.c_str(), left, top, right, bottom);
  return 1;
}

int32_t quillBitmapDrawAlphaBlend(QuillBitmap, CQuill*, double, double, double, double, double,
                                  double, int32_t) {
  return 0;
}
int32_t quillBitmapDrawTransparent(QuillBitmap, CQuill*, double, double, double, double, double,
                                   double) {
  return 0;
}
