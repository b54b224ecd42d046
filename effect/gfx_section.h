// What the sections of the drawing pass share: the frame's input rules (half
// open boxes, exact button words), the stores that follow the script's value
// rules, and the sections themselves in drawing order.
#pragma once

#include <cstdint>
#include <string>

#include "effect/kelvo_effect.h"
#include "runtime/script_value.h"

// Button words that click: the plain left or right button, no modifier held.
constexpr double kLeftClick = 1.0;
constexpr double kRightClick = 2.0;

// A point is inside when left <= x < right and top <= y < bottom.
inline bool pointerIn(const EditorState& g, double left, double top, double right, double bottom) {
  return left <= g.frameMouseX && g.frameMouseX < right && top <= g.frameMouseY &&
         g.frameMouseY < bottom;
}

inline bool leftClick(const EditorState& g) { return scriptEquals(g.frameMouseButtons, kLeftClick); }
inline bool rightClick(const EditorState& g) { return scriptEquals(g.frameMouseButtons, kRightClick); }

inline void setColor(EditorState& g, double red, double green, double blue, double alpha) {
  g.colorRed = finiteOrZero(red);
  g.colorGreen = finiteOrZero(green);
  g.colorBlue = finiteOrZero(blue);
  g.colorAlpha = finiteOrZero(alpha);
}

inline void setPen(TKelvoEffect& fx, double x, double y) {
  fx.penX = finiteOrZero(x);
  fx.penY = finiteOrZero(y);
}

// Images are drawn at their natural size with their top left at the pen.
inline void blitAt(TKelvoEffect& fx, double image, double x, double y) {
  setPen(fx, x, y);
  fx.gfxBlit(image, 1.0, 0.0, 0.0, 0.0);
}

// Editor writes go straight into the slider values: no doSlider, no host call.
inline void setSlider(TKelvoEffect& fx, int32_t slider, double value) {
  fx.sliderValues[slider] = finiteOrZero(value);
}

inline bool sliderIs(const TKelvoEffect& fx, int32_t slider, double value) {
  return scriptEquals(fx.sliderValues[slider], value);
}

// The text under a handle; a missing handle gets an empty text. Every lookup
// recounts the table, as the script's string functions do.
inline const std::string& scriptText(TKelvoEffect& fx, stringHandle handle) {
  const std::string& text = fx.stringTable[handle];
  fx.stringCount = static_cast<double>(fx.stringTable.size());
  return text;
}

// Sections of doGfx, in the order they are drawn (each in a file of its own).
void startFrame(TKelvoEffect& fx);
void drawLogo(TKelvoEffect& fx);
void drawPresetButtons(TKelvoEffect& fx);
void drawLiveDisplay(TKelvoEffect& fx);
void drawLevelMeters(TKelvoEffect& fx);
void drawGainBars(TKelvoEffect& fx);
void drawModeList(TKelvoEffect& fx);
void drawValueBars(TKelvoEffect& fx);
void drawAutoEqPanel(TKelvoEffect& fx);
void drawBorder(TKelvoEffect& fx);
