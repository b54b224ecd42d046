// Mouse handlers: they only record the state; the drawing section reads it on
// its next run. Any mouse activity starts redrawing at 30 frames per second.
#include "runtime/kelvo.h"
#include "runtime/kelvo_handlers.h"

namespace {
// The GUI kit's button-state bits and the script bit each becomes.
struct ButtonBit {
  int32_t kit;
  int32_t script;
};
constexpr ButtonBit kButtonBits[] = {
    {2, 1},    // left button
    {8, 2},    // right button
    {32, 4},   // control key
    {16, 8},   // shift key
    {64, 16},  // alt key
    {4, 64},   // middle button
};

void raiseFrameRate(TKelvo* runtime) {
  if (runtime->frameRate < 30.0) runtime->frameRate = 30.0;
}
}  // namespace

int32_t kelvoMouseButtonWord(int32_t kitButtons) {
  int32_t word = 0;
  for (const ButtonBit& bit : kButtonBits)
    if (kitButtons & bit.kit) word |= bit.script;
  return word;
}

void kelvoOnMouseDown(CQuill* plugin, double x, double y, int32_t buttons) {
  TKelvo* runtime = kelvoOf(plugin);
  runtime->mouseX = x;
  runtime->mouseY = y;
  runtime->mouseButtons = kelvoMouseButtonWord(buttons);
  raiseFrameRate(runtime);
}

void kelvoOnMouseUp(CQuill* plugin, double x, double y, int32_t) {
  TKelvo* runtime = kelvoOf(plugin);
  runtime->mouseButtons = 0.0;
  runtime->mouseX = x;
  runtime->mouseY = y;
  raiseFrameRate(runtime);
}

void kelvoOnMouseMoved(CQuill* plugin, double x, double y, int32_t) {
  TKelvo* runtime = kelvoOf(plugin);
  runtime->mouseX = x;
  runtime->mouseY = y;
  raiseFrameRate(runtime);
}
