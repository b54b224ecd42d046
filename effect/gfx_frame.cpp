// The drawing section: the frame of the pass (mouse copies, font, pulse), the
// logo, and the border drawn last. The editor is drawn whole in every run and
// hit-tested where each control is drawn.
#include <algorithm>
#include <cmath>

#include "binding/quill.h"
#include "effect/gfx_section.h"
#include "effect/kelvo_effect.h"
#include "effect/script_pi.h"

namespace {

constexpr double kFontFactor = 0.85;
constexpr stringHandle kFontFaceText = 10000;
constexpr double kPulseStep = 0.07;  // one swing of the veil in about 90 frames

}  // namespace

void TKelvoEffect::doGfx() {
  startFrame(*this);
  drawLogo(*this);
  drawPresetButtons(*this);
  drawLiveDisplay(*this);
  drawLevelMeters(*this);
  drawGainBars(*this);
  drawModeList(*this);
  drawValueBars(*this);
  drawAutoEqPanel(*this);
  drawBorder(*this);
}

void startFrame(TKelvoEffect& fx) {
  EditorState& g = fx.g;
  // Every hit test of this frame reads these copies.
  g.frameMouseButtons = finiteOrZero(fx.mouseButtons);
  g.frameMouseX = finiteOrZero(fx.mouseX);
  g.frameMouseY = finiteOrZero(fx.mouseY);

  setColor(g, 0.0, 0.0, 0.0, 1.0);
  setPen(fx, 0.0, 0.0);

  fx.textHeight = finiteOrZero(13.0 * kFontFactor / 0.85);
  TKelvoFont& font = fx.fonts[0];
  font.faceName = scriptText(fx, kFontFaceText);
  font.size = finiteOrZero(std::max(13.0 * kFontFactor, 1.0));
  font.flags = 0;
  const int32_t size = scriptToInt(font.size);
  if (quillSetFont(fx.plugin, font.faceName.c_str(), size, 0) == 0) {
    quillSetFont(fx.plugin, "verdana", size, 0);
  }

  g.pulseAlpha = finiteOrZero(0.5 + 0.3 * std::cos(g.pulsePhase));
  double phase = g.pulsePhase + kPulseStep;
  if (phase >= 2.0 * kPi) phase -= 2.0 * kPi;
  g.pulsePhase = finiteOrZero(phase);
}

void drawLogo(TKelvoEffect& fx) {
  blitAt(fx, 0.0, 10.0, 95.0);
  // A black veil whose opacity swings between 0.2 and 0.8.
  setColor(fx.g, 0.0, 0.0, 0.0, fx.g.pulseAlpha);
  fx.gfxRect(0.0, 90.0, 120.0, 110.0);
}

void drawBorder(TKelvoEffect& fx) {
  setColor(fx.g, 0.0, 0.0, 1.0, 0.5);
  setPen(fx, 0.0, 0.0);
  // Each line leaves the pen at its end, where the next one starts.
  fx.gfxLine(0.0, 0.0, 700.0, 0.0, 1.0);
  fx.gfxLine(fx.penX, fx.penY, 700.0, 500.0, 1.0);
  fx.gfxLine(fx.penX, fx.penY, 0.0, 500.0, 1.0);
  fx.gfxLine(fx.penX, fx.penY, 0.0, 0.0, 1.0);
}
