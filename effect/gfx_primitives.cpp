// The five drawing primitives of the editor. Each converts the drawing colour
// afresh, calls the binding's flat drawing functions and moves the pen the way
// the script expects, so that consecutive calls lay out without coordinates.
#include <cmath>
#include <cstdio>
#include <string>

#include "binding/quill.h"
#include "effect/gfx_section.h"
#include "effect/kelvo_effect.h"
#include "runtime/kelvo_log.h"
#include "runtime/kelvo_paths.h"
#include "runtime/script_value.h"

namespace {

// The number buffer holds 255 characters; more decimals than that could never
// show, and glibc would build the whole text first.
constexpr int32_t kNumberBufferSize = 256;
constexpr int32_t kMaxNumberDigits = kNumberBufferSize - 1;

// Fraction of 1 to a colour byte; NaN and out-of-range products give 0.
int32_t colorByte(double fraction) {
  const int32_t v = scriptToInt(fraction * 255.0);
  return v < 0 ? 0 : (v > 255 ? 255 : v);
}

struct ColorBytes {
  int32_t red, green, blue, alpha;
};

ColorBytes drawingColor(const EditorState& g) {
  return {colorByte(g.colorRed), colorByte(g.colorGreen), colorByte(g.colorBlue),
          colorByte(g.colorAlpha)};
}

void setTextColor(TKelvoEffect& fx) {
  const ColorBytes c = drawingColor(fx.g);
  quillSetFontColor(fx.plugin, c.red, c.green, c.blue, c.alpha);
  quillSetDrawMode(fx.plugin, 3);
}

// Draws the text line by line at the pen: every line starts at penX, each
// newline moves penY down one line, and the pen ends at the last line's end.
void drawTextLines(TKelvoEffect& fx, const std::string& text) {
  double width = 0.0;
  std::string line;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type end = text.find('\n', start);
    line.assign(text, start, end == std::string::npos ? std::string::npos : end - start);
    width = quillGetStringWidth(fx.plugin, line.c_str());
    quillDrawStringBox(fx.plugin, line.c_str(), fx.penX, fx.penY, fx.penX + width,
                       fx.penY + fx.textHeight + 2.0, false, 0);
    if (end == std::string::npos) break;
    fx.penY += fx.textHeight;
    start = end + 1;
  }
  fx.penX += width;
}

// Marks the place of an image that could not be drawn.
void drawErrorMark(CQuill* plugin, double x, double y, double w, double h) {
  quillSetFillColor(plugin, 255, 0, 0, 255);
  quillDrawRect(plugin, x, y, x + w, y + h, 1);
  quillSetFontColor(plugin, 255, 255, 0, 255);
  quillDrawStringBox(plugin, "ERROR", x, y, x + w, y + h, false, 1);
}

void takeSize(TKelvoImage& entry) {
  entry.width = quillBitmapGetWidth(entry.bitmap);
  entry.height = quillBitmapGetHeight(entry.bitmap);
}

// One attempt per image and instance: the library's resource, then the file of
// that name beside the plug-in, then one log line. A failed image keeps its
// empty handle, so it is never tried (or logged) again.
void loadImage(TKelvoImage& entry, imageNumber n, const std::string& fileName) {
  entry.width = 0.0;
  entry.height = 0.0;
  entry.bitmap = quillBitmapNew();
  if (quillBitmapLoadResourceId(entry.bitmap, n) != 0) {
    takeSize(entry);
    return;
  }
  quillBitmapFree(entry.bitmap);
  entry.bitmap = quillBitmapNew();
  const std::string path = dataFilePath(fileName);
  if (quillBitmapLoadFile(entry.bitmap, path.c_str()) != 0) {
    takeSize(entry);
    return;
  }
  writeLog("Unable to load: " + path);
}

}  // namespace

double TKelvoEffect::gfxDrawStr(double handle) {
  setTextColor(*this);
  const std::string text = scriptText(*this, scriptToInt(handle));
  drawTextLines(*this, text);
  return 0.0;
}

double TKelvoEffect::gfxDrawNumber(double value, double digits) {
  int32_t precision = scriptToInt(digits);
  if (precision > kMaxNumberDigits) precision = kMaxNumberDigits;
  char text[kNumberBufferSize];
  if (std::snprintf(text, sizeof text, "%.*f", static_cast<int>(precision), value) < 0) {
    text[0] = '\0';
  }
  text[sizeof text - 1] = '\0';
  setTextColor(*this);
  drawTextLines(*this, text);
  return 0.0;
}

double TKelvoEffect::gfxBlit(double image, double, double, double offsetX, double offsetY) {
  const imageNumber n = scriptToInt(image);
  TKelvoImage& entry = images[n];
  if (entry.bitmap == nullptr) {
    const auto name = fileNameTable.find(n);
    if (name != fileNameTable.end()) loadImage(entry, n, name->second);
  }
  const double w = finiteOrZero(entry.width);
  const double h = finiteOrZero(entry.height);
  const double x = penX;
  const double y = penY;
  if (quillBitmapDraw(entry.bitmap, plugin, x, y, x + w, y + h, offsetX, offsetY) == 0) {
    drawErrorMark(plugin, x, y, w, h);
  }
  return 0.0;
}

double TKelvoEffect::gfxLine(double x1, double y1, double x2, double y2, double antialias) {
  const ColorBytes c = drawingColor(g);
  quillSetFrameColor(plugin, c.red, c.green, c.blue, c.alpha);
  quillSetDrawMode(plugin, antialias < 0.5 ? 0 : 3);
  quillMoveTo(plugin, x1, y1);
  penX = x2;
  penY = y2;
  quillLineTo(plugin, x2, y2);
  return 0.0;
}

double TKelvoEffect::gfxRect(double x, double y, double width, double height) {
  penX = finiteOrZero(x + width);
  penY = finiteOrZero(y + height);
  const ColorBytes c = drawingColor(g);
  quillSetFillColor(plugin, c.red, c.green, c.blue, c.alpha);
  quillSetDrawMode(plugin, 0);
  quillDrawRect(plugin, std::floor(x), std::floor(y), std::floor(penX), std::floor(penY), 1);
  return 0.0;
}
