// The AutoEQ panel: while the AutoEQ runs, its three speed buttons and the
// curve of its band gains; while it does not, the "off" image.
#include <cstdint>

#include "effect/gfx_section.h"
#include "effect/kelvo_effect.h"

namespace {

constexpr int32_t kSpeedSlider = 18;

// Speed buttons: click boxes (panel relative) and the three images drawn for
// each speed; the images overlap and the later lies on top.
struct Speed {
  double boxLeft, boxRight;
  double images[3];
};

constexpr Speed kSpeeds[3] = {
    {-10, 60, {19, 20, 22}},   // slow lit
    {60, 120, {18, 21, 22}},   // fast lit
    {120, 220, {18, 20, 23}},  // instant lit
};
constexpr double kSpeedImageX[3] = {-80, -10, 70};

void speedButtons(TKelvoEffect& fx) {
  EditorState& g = fx.g;
  EffectState& s = fx.s;
  if (leftClick(g)) {
    for (int speed = 0; speed < 3; ++speed) {
      if (pointerIn(g, g.panelX + kSpeeds[speed].boxLeft, g.panelY - 20.0,
                    g.panelX + kSpeeds[speed].boxRight, g.panelY + 20.0)) {
        s.autoEqSpeed = speed;
        setSlider(fx, kSpeedSlider, speed);
      }
    }
  }
  setColor(g, 1.0, 1.0, 1.0, 1.0);
  for (int speed = 0; speed < 3; ++speed) {
    if (!scriptEquals(s.autoEqSpeed, speed)) continue;
    for (int i = 0; i < 3; ++i) {
      blitAt(fx, kSpeeds[speed].images[i], g.panelX + kSpeedImageX[i], g.panelY - 47.0);
    }
  }
}

void guideLine(TKelvoEffect& fx, double dx, double dy) {
  const EditorState& g = fx.g;
  fx.gfxLine(g.panelX, g.panelY - 20.0, g.panelX + dx, g.panelY - dy, 1.0);
  fx.gfxLine(g.panelX, g.panelY + 20.0, g.panelX + dx, g.panelY + dy, 1.0);
}

// Each band moves the curve up 100 pixels per unit of gain above 1, the high
// band's step stacked on the mid band's.
void gainCurve(TKelvoEffect& fx, double midGain, double highGain) {
  const EditorState& g = fx.g;
  const double y1 = g.panelY - (100.0 * midGain - 100.0);
  fx.gfxLine(g.panelX, g.panelY, g.panelX + 100.0, y1, 1.0);
  fx.gfxLine(g.panelX + 100.0, y1, g.panelX + 200.0, y1 - (100.0 * highGain - 100.0), 1.0);
}

}  // namespace

void drawAutoEqPanel(TKelvoEffect& fx) {
  EditorState& g = fx.g;
  const EffectState& s = fx.s;
  g.panelX = 480.0;
  g.panelY = 250.0;
  setPen(fx, g.panelX, g.panelY);
  const bool running = scriptEquals(s.autoEqOn, 1.0);

  if (running) speedButtons(fx);

  setColor(g, 0.0, 0.0, 1.0, 0.5);
  guideLine(fx, 100.0, 230.0);
  setColor(g, 1.0, 0.0, 0.0, 0.5);
  guideLine(fx, 200.0, 200.0);
  setColor(g, 0.0, 0.0, 1.0, 0.5);
  guideLine(fx, 200.0, 100.0);

  if (running) {
    if (scriptEquals(s.stereoLink, 0.0)) {
      setColor(g, 1.0, 1.0, 1.0, 0.8);
      gainCurve(fx, s.eq.eqMidGainL, s.eq.eqHighGainL);
      setColor(g, 1.0, 0.0, 0.0, 1.0);
      gainCurve(fx, s.eq.eqMidGainR, s.eq.eqHighGainR);
    } else {
      setColor(g, 0.0, 1.0, 0.0, 1.0);
      gainCurve(fx, s.eq.eqMidGainLinked, s.eq.eqHighGainLinked);
    }
  } else {
    setColor(g, 1.0, 1.0, 1.0, 1.0);
    blitAt(fx, 17.0, g.panelX, g.panelY - 50.0);
  }
}
