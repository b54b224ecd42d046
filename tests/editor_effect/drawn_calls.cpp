/*
 * Replays a recorded call list as a small state machine. Colour, draw mode and pen calls only
 * update local state, while each drawing or font call copies what it needs from that state into
 * one output entry. The order of the recording therefore decides the result, and a setting absent
 * from the list passed in is not seen.
 */
#include "tests/editor_effect/drawn_calls.h"

namespace {

Rgba colorOf(const VSTGUI::DrawCall& call) {
  return rgba(static_cast<int32_t>(call.args[0]), static_cast<int32_t>(call.args[1]),
              static_cast<int32_t>(call.args[2]), static_cast<int32_t>(call.args[3]));
}

}  // namespace

std::vector<Call> drawnCalls(const std::vector<VSTGUI::DrawCall>& recorded,
                             const std::function<int32_t(const void*)>& imageOf) {
  std::vector<Call> out;
  Rgba fill, frame, font;
  int32_t mode = -1;
  double penX = 0, penY = 0;
  for (const VSTGUI::DrawCall& c : recorded) {
    const std::vector<double>& a = c.args;
    Call call;
    // Stamped before the name is examined, so every entry, fonts included, carries the mode set by
    // earlier calls.
    call.drawMode = mode;
    if (c.name == "setFillColor") {
      fill = colorOf(c);
    } else if (c.name == "setFrameColor") {
      frame = colorOf(c);
    } else if (c.name == "setFontColor") {
      font = colorOf(c);
    } else if (c.name == "setDrawMode") {
      mode = static_cast<int32_t>(a[0]);
    } else if (c.name == "moveTo") {
      penX = a[0];
      penY = a[1];
    } else if (c.name == "lineTo") {
      call.op = Op::kLine;
      call.left = penX;
      call.top = penY;
      // Storing the end point also moves the pen, so lines chain: moveTo (0, 0), lineTo (700, 0),
      // lineTo (700, 500) makes the second line start at (700, 0).
      call.right = penX = a[0];
      call.bottom = penY = a[1];
      call.color = frame;
      out.push_back(call);
    } else if (c.name == "drawRect") {
      call.op = Op::kRect;
      call.left = a[0], call.top = a[1], call.right = a[2], call.bottom = a[3];
      call.style = static_cast<int32_t>(a[4]);
      call.color = fill;
      out.push_back(call);
    } else if (c.name == "drawString") {
      call.op = Op::kText;
      call.left = a[0], call.top = a[1], call.right = a[2], call.bottom = a[3];
      call.opaque = a[4] != 0;
      call.style = static_cast<int32_t>(a[5]);
      call.text = c.text;
      call.color = font;
      out.push_back(call);
    } else if (c.name == "drawBitmap") {
      call.op = Op::kBlit;
      call.left = a[0], call.top = a[1], call.right = a[2], call.bottom = a[3];
      call.offsetX = a[4];
      call.offsetY = a[5];
      // The recorded pointer serves only as a lookup key for the callback.
      call.image = imageOf(c.object);
      out.push_back(call);
    } else if (c.name == "setFont") {
      call.op = Op::kFont;
      call.text = c.text;
      call.style = static_cast<int32_t>(a[0]);
      call.fontStyle = static_cast<int32_t>(a[1]);
      out.push_back(call);
    }
  }
  return out;
}
