// A test plug-in on the binding alone: its editor draws a known pattern
// through the flat drawing and bitmap functions, marks where the mouse was
// pressed, and shows in a status box whether the functions answered as they
// must on this target. Its parameters report the last press (x / 1000,
// y / 1000, the kit's button bits / 256), the number of presses / 100, a value
// the host sets, the last key pressed (character / 1000, modifier / 256,
// virtual key / 256) and the numbers of key presses and releases / 100.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "binding/quill.h"

namespace {

struct Pattern {
  double pressX = 0, pressY = 0;
  int32_t pressButtons = 0;
  int32_t presses = 0;
  double held = 0.5;  // parameter 4, as the host set it
  int32_t keyCharacter = 0, keyModifier = 0, keyVirtual = 0;
  int32_t keysDown = 0, keysUp = 0;
  QuillBitmap cell = nullptr;     // resource 10, the blue meter cell
  QuillBitmap file = nullptr;     // the file named by LUMO_PATTERN_IMAGE, if any
  QuillBitmap missing = nullptr;  // a resource that does not exist
  bool loaded = false;
  int failures = 0;
};

Pattern& of(CQuill* plugin) { return *static_cast<Pattern*>(quillGetUser(plugin)); }

void expect(Pattern& p, bool ok, const char* what) {
  if (ok) return;
  ++p.failures;
  std::fprintf(stderr, "pattern plug-in: %s\n", what);
}

void loadImages(Pattern& p) {
  p.loaded = true;
  p.cell = quillBitmapNew();
  p.missing = quillBitmapNew();
  expect(p, quillBitmapLoadResourceId(p.cell, 10) == 1, "resource 10 loads");
  expect(p, quillBitmapGetWidth(p.cell) == 50 && quillBitmapGetHeight(p.cell) == 50,
         "resource 10 is 50 x 50");
  expect(p, quillBitmapLoadResourceId(p.missing, 999) == 0, "resource 999 does not load");
  expect(p, quillBitmapLoadFile(p.missing, "no-such-image.png") == 0, "a missing file does not load");
  // A path in the system's narrow code page, letters outside ASCII included.
  if (const char* path = std::getenv("LUMO_PATTERN_IMAGE")) {
    p.file = quillBitmapNew();
    expect(p, quillBitmapLoadFile(p.file, path) == 1, "the image file loads");
    expect(p, quillBitmapGetWidth(p.file) == 50, "the image file is 50 wide");
  }
}

void filledRect(CQuill* q, double l, double t, double r, double b, int red, int green, int blue,
                int alpha) {
  quillSetFillColor(q, red, green, blue, alpha);
  quillDrawRect(q, l, t, r, b, 1);
}

void draw(CQuill* q, double width, double height) {
  Pattern& p = of(q);
  if (!p.loaded) loadImages(p);
  expect(p, width == 701 && height == 501, "the whole view's size");
  quillSetDrawMode(q, 0);
  filledRect(q, 10, 10, 110, 60, 255, 0, 0, 255);
  // Filled and outlined: blue inside a yellow outline.
  quillSetFillColor(q, 0, 0, 255, 255);
  quillSetFrameColor(q, 255, 255, 0, 255);
  quillDrawRect(q, 120, 10, 220, 60, 2);
  // Channels keep their low 8 bits: this is opaque green.
  filledRect(q, 230, 10, 330, 60, 256, 255, 512, 255 + 256);
  // Half-transparent white over the black ground.
  filledRect(q, 340, 10, 440, 60, 255, 255, 255, 128);
  quillSetFillColor(q, 255, 0, 255, 255);
  quillDrawEllipse(q, 450, 10, 550, 60, 1);
  quillSetFrameColor(q, 0, 255, 255, 255);
  quillMoveTo(q, 10, 80);
  quillLineTo(q, 690, 80);
  quillDrawPoint(q, 650, 200, 255, 255, 0, 255);

  expect(p, quillBitmapDraw(p.cell, q, 300, 300, 350, 350, 0, 0) == 1, "the cell draws");
  expect(p, quillBitmapDraw(p.missing, q, 400, 300, 450, 350, 0, 0) == 0, "an empty handle draws nothing");
  if (p.file) quillBitmapDraw(p.file, q, 500, 300, 550, 350, 0, 0);

  expect(p, quillSetFont(q, "Verdana", 14, 1) == 1, "a font is selected");
  expect(p, quillGetFontSize(q) == 14, "the font has the size asked");
  expect(p, quillGetStringWidth(q, "LUMO") > 0, "text is measured");
  quillSetFontColor(q, 255, 255, 255, 255);
  quillDrawStringInRect(q, "LUMO", 10, 380, 200, 420, 1, true);
  int32_t r = -1, g = -1, b = -1, a = -1;
  expect(p, quillGetPoint(q, 10, 10, &r, &g, &b, &a) == 1 && r == 0 && g == 0 && b == 0 && a == 255,
         "points read back as opaque black");

  if (p.presses > 0) filledRect(q, p.pressX - 5, p.pressY - 5, p.pressX + 5, p.pressY + 5, 255, 128, 0, 255);
  // Green while every answer was right, red after the first wrong one.
  if (p.failures == 0)
    filledRect(q, 600, 450, 690, 490, 0, 255, 0, 255);
  else
    filledRect(q, 600, 450, 690, 490, 255, 0, 0, 255);
}

void idle(CQuill* q) {
  Pattern& p = of(q);
  expect(p, quillDrawRect(q, 0, 0, 1, 1, 1) == 0, "no drawing outside a repaint");
  quillRedraw(q);
}

void mouseDown(CQuill* q, double x, double y, int32_t buttons) {
  Pattern& p = of(q);
  p.pressX = x;
  p.pressY = y;
  p.pressButtons = buttons;
  ++p.presses;
}

void keyDown(CQuill* q, int32_t character, int32_t modifier, int32_t virtualKey) {
  Pattern& p = of(q);
  p.keyCharacter = character;
  p.keyModifier = modifier;
  p.keyVirtual = virtualKey;
  ++p.keysDown;
}

void keyUp(CQuill* q, int32_t, int32_t, int32_t) { ++of(q).keysUp; }

double parameter(CQuill* q, int32_t index) {
  const Pattern& p = of(q);
  switch (index) {
    case 0: return p.pressX / 1000.0;
    case 1: return p.pressY / 1000.0;
    case 2: return p.pressButtons / 256.0;
    case 3: return p.presses / 100.0;
    case 4: return p.held;
    case 5: return p.keyCharacter / 1000.0;
    case 6: return p.keyModifier / 256.0;
    case 7: return p.keyVirtual / 256.0;
    case 8: return p.keysDown / 100.0;
    case 9: return p.keysUp / 100.0;
    default: return 0.0;
  }
}

void setParameter(CQuill* q, int32_t index, double value) {
  if (index == 4) of(q).held = value;
}

void create(CQuill* q) {
  quillSetNumInputs(q, 2);
  quillSetNumOutputs(q, 2);
  quillSetUniqueId(q, ('L' << 24) | ('m' << 16) | ('P' << 8) | 'n');
  quillEnsureEditor(q, 701, 501);
}

void destroy(CQuill* q) {
  Pattern* p = &of(q);
  quillBitmapFree(p->cell);
  quillBitmapFree(p->file);
  quillBitmapFree(p->missing);
  delete p;
}

}  // namespace

#if defined(_WIN32)
#define PATTERN_EXPORT __declspec(dllexport)
#else
#define PATTERN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" PATTERN_EXPORT AEffect* VSTPluginMain(audioMasterCallback host) {
  QuillCallbacks table;
  std::memset(&table, 0, sizeof(table));
  table.onCreate = create;
  table.onDestroy = destroy;
  table.onIdle = idle;
  table.onDraw = draw;
  table.onMouseDown = mouseDown;
  table.onKeyDown = keyDown;
  table.onKeyUp = keyUp;
  table.getParameter = parameter;
  table.setParameter = setParameter;
  Pattern* pattern = new Pattern;
  CQuill* plugin = quillCreate(pattern, &table, host, 1, 10);
  if (!plugin) {
    delete pattern;
    return nullptr;
  }
  return quillGetEffect(plugin);
}
