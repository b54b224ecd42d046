// The kit's recorded drawing calls read back as what the editor drew: each
// rectangle, line, text, image and font selection together with the colour
// and draw mode in effect when it was drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/recording/recording_context.h"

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

// One drawing call. Rectangles, text boxes and images use left/top/right/bottom;
// lines run from (left, top) to (right, bottom).
struct Call {
  Op op;
  double left = 0, top = 0, right = 0, bottom = 0;
  double offsetX = 0, offsetY = 0;
  int32_t style = 0;      // rect style, text alignment, font size
  int32_t drawMode = -1;  // mode in effect
  Rgba color;             // fill (rect), frame (line) or font (text) colour in effect
  std::string text;       // the text or the font's face
  int32_t image = -1;     // image number of a drawn bitmap (-1: unknown)
  int32_t fontStyle = 0;
  bool opaque = false;
};

// `imageOf` names the image number of a drawn bitmap.
std::vector<Call> drawnCalls(const std::vector<VSTGUI::DrawCall>& recorded,
                             const std::function<int32_t(const void*)>& imageOf);
