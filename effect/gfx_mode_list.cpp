// The switches: three radio rows for the stereo mode, five toggles and three
// equaliser rows. Radio rows act in every frame of a held click; toggles and
// equaliser rows share one latch so that each acts once per press.
#include <cstdint>

#include "effect/gfx_section.h"
#include "effect/kelvo_effect.h"

namespace {

enum ItemKind { kRadio, kToggle, kEqualiser };

struct Item {
  stringHandle text;
  double textX, textY;
  double left, right;  // hit box; top is textY, lower edge textY + 17
  ItemKind kind;
  int32_t slider;  // radio and toggle rows
  double value;    // the radio row's mode, the equaliser row's target slope
  double lineAfter;  // y of the line closing the row, 0 inside a row
};

constexpr double kRowHeight = 17.0;
constexpr int32_t kModeSlider = 1;
constexpr int32_t kEqOnSlider = 8;
constexpr int32_t kEqSlopeSlider = 19;

constexpr Item kItems[] = {
    {10013, 240, 142, 240, 461, kRadio, kModeSlider, 1, 160},
    {10014, 240, 162, 240, 461, kRadio, kModeSlider, 2, 180},
    {10015, 240, 182, 240, 461, kRadio, kModeSlider, 3, 200},
    {10016, 240, 202, 240, 461, kToggle, 5, 0, 220},
    {10017, 240, 222, 240, 461, kToggle, 2, 0, 240},
    {10018, 240, 242, 240, 461, kToggle, 6, 0, 260},
    {10019, 280, 262, 240, 350, kToggle, 14, 0, 0},
    {10020, 375, 262, 351, 461, kToggle, 40, 0, 280},
    {10021, 240, 282, 240, 310, kEqualiser, 0, 2, 0},
    {10022, 315, 282, 315, 385, kEqualiser, 0, 0, 0},
    {10023, 390, 282, 390, 461, kEqualiser, 0, 1, 300},
};

bool latchFree(const EditorState& g) { return scriptEquals(g.clickLatch, 0.0); }

// A slider holding anything but 0 or 1 keeps its value.
void toggle(TKelvoEffect& fx, int32_t slider) {
  if (sliderIs(fx, slider, 0.0) && latchFree(fx.g)) {
    setSlider(fx, slider, 1.0);
    fx.g.clickLatch = 1.0;
  }
  if (sliderIs(fx, slider, 1.0) && latchFree(fx.g)) {
    setSlider(fx, slider, 0.0);
    fx.g.clickLatch = 1.0;
  }
}

// Turns the AutoEQ on with this target, moves it to this target when it runs
// with another, and turns it off when it runs with this one.
void selectEqualiser(TKelvoEffect& fx, double target) {
  if (sliderIs(fx, kEqOnSlider, 0.0) && latchFree(fx.g)) {
    setSlider(fx, kEqOnSlider, 1.0);
    setSlider(fx, kEqSlopeSlider, target);
    fx.g.clickLatch = 1.0;
  }
  if (sliderIs(fx, kEqOnSlider, 1.0)) {
    if (!sliderIs(fx, kEqSlopeSlider, target) && latchFree(fx.g)) {
      setSlider(fx, kEqOnSlider, 1.0);
      setSlider(fx, kEqSlopeSlider, target);
      fx.g.clickLatch = 1.0;
    }
    if (sliderIs(fx, kEqSlopeSlider, target) && latchFree(fx.g)) {
      setSlider(fx, kEqOnSlider, 0.0);
      fx.g.clickLatch = 1.0;
    }
  }
}

bool selected(const TKelvoEffect& fx, const Item& item) {
  switch (item.kind) {
    case kRadio:
      return sliderIs(fx, item.slider, item.value);
    case kToggle:
      return sliderIs(fx, item.slider, 1.0);
    case kEqualiser:
      return sliderIs(fx, kEqOnSlider, 1.0) && sliderIs(fx, kEqSlopeSlider, item.value);
  }
  return false;
}

void lineAcross(TKelvoEffect& fx, double y) {
  setColor(fx.g, 0.0, 0.5, 0.5, 0.8);
  fx.gfxLine(240.0, y, 460.0, y, 1.0);
}

}  // namespace

void drawModeList(TKelvoEffect& fx) {
  EditorState& g = fx.g;
  g.panelX = 240.0;
  g.panelY = 140.0;
  lineAcross(fx, 140.0);

  for (const Item& item : kItems) {
    setColor(g, 0.0, 0.5, 0.5, 1.0);
    setPen(fx, item.textX, item.textY);
    fx.gfxDrawStr(item.text);

    const double top = item.textY;
    if (pointerIn(g, item.left, top, item.right, top + kRowHeight) && leftClick(g)) {
      switch (item.kind) {
        case kRadio:
          setSlider(fx, item.slider, item.value);
          break;
        case kToggle:
          toggle(fx, item.slider);
          break;
        case kEqualiser:
          selectEqualiser(fx, item.value);
          break;
      }
    }
    // The latch opens in the first frame drawn with no button held, wherever
    // the pointer is.
    if (item.kind != kRadio && scriptEquals(g.frameMouseButtons, 0.0)) g.clickLatch = 0.0;

    if (selected(fx, item)) {
      setColor(g, 0.5, 0.5, 0.2, 0.3);
      fx.gfxRect(item.left, top, item.right - item.left, kRowHeight);
    }
    if (item.lineAfter > 0.0) lineAcross(fx, item.lineAfter);
  }
}
