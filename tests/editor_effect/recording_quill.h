// A recording stand-in for the binding's editor, drawing and bitmap functions,
// linked into the editor tests in place of the binding's own: every drawing
// call is kept with the colour and draw mode in effect when it was made.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct Rgba {
  int32_t red = 0, green = 0, blue = 0, alpha = 0;
  bool operator==(const Rgba& o) const {
    return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
  }
};

inline Rgba rgba(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  Rgba c;
  c.red = red;
  c.green = green;
  c.blue = blue;
  c.alpha = alpha;
  return c;
}

enum class Op { kRect, kLine, kText, kBlit, kFont };

// One drawing call. Rectangles, boxes and blits use left/top/right/bottom;
// lines run from (left, top) to (right, bottom).
struct Call {
  Op op;
  double left = 0, top = 0, right = 0, bottom = 0;
  double offsetX = 0, offsetY = 0;
  int32_t style = 0;      // rect style, text alignment, font size
  int32_t drawMode = -1;  // mode in effect
  Rgba color;             // fill (rect), frame (line) or font (text) colour in effect
  std::string text;       // text, font face, or the bitmap's source
  int32_t image = -1;     // blit: resource number of the bitmap, -1 for a file
  bool opaque = false;
};

struct ImageSize {
  double width, height;
};

struct Recorder {
  bool drawing = false;  // a draw context is held
  std::vector<Call> calls;
  std::vector<std::string> trace;  // every call of the flat interface, in order

  Rgba fill, frame, font;
  int32_t drawMode = -1;
  double linePenX = 0, linePenY = 0;  // the context's pen for lines

  std::map<int32_t, ImageSize> resources;    // resource number -> natural size
  std::map<std::string, ImageSize> files;    // path -> natural size
  std::vector<int32_t> resourceLoads;
  std::vector<std::string> fileLoads;
  int32_t liveBitmaps = 0;

  double charWidth = 7.0;          // measured width per byte of text
  double widthAnswer = 0.0;        // when nonzero, answered for every text instead
  std::vector<std::string> missingFaces;  // faces quillSetFont refuses (answers 0)

  // Every image of the editor with its natural size, as the library carries them.
  void installEditorImages();
  void clearCalls() { calls.clear(); trace.clear(); }

  std::vector<Call> of(Op op) const;
};

Recorder& recorder();
