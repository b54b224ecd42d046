// The eight preset buttons: a held left click writes the preset's sliders in
// every frame, the button whose sliders all match is marked, and the button
// under the pointer is lit whatever the buttons.
#include <cstdint>

#include "effect/gfx_section.h"
#include "effect/kelvo_effect.h"

namespace {

struct PresetValue {
  int32_t slider;
  double value;
};

constexpr int32_t kMaxPresetValues = 13;

struct Preset {
  double image;
  double x;
  double y;
  int32_t count;
  PresetValue values[kMaxPresetValues];  // written in this order
};

// Left column at panelX - 101, right column at panelX + 1, panelX being 120.
constexpr Preset kPresets[] = {
    {24, 19, 4, 9, {{1, 1}, {2, 0}, {3, 3}, {4, 18}, {5, 0}, {6, 0}, {14, 0}, {8, 0}, {19, 2}}},
    {25, 19, 25, 9, {{1, 1}, {2, 0}, {3, 4}, {4, 24}, {5, 0}, {6, 0}, {14, 0}, {8, 0}, {19, 0}}},
    {26, 19, 46, 10,
     {{1, 1}, {2, 0}, {3, 6}, {4, 12}, {5, 0}, {6, 0}, {14, 0}, {8, 1}, {18, 0}, {19, 0}}},
    {27, 19, 67, 10,
     {{1, 3}, {16, 0.5}, {2, 1}, {3, 10}, {4, 12}, {5, 0}, {6, 0}, {14, 0}, {8, 0}, {19, 0}}},
    {28, 121, 4, 10,
     {{1, 2}, {2, 1}, {3, 4}, {4, 40}, {5, 0}, {6, 0}, {14, 0}, {8, 1}, {18, 0}, {19, 1}}},
    {29, 121, 25, 11,
     {{1, 3}, {16, 1}, {2, 0}, {3, 4.75}, {4, 30}, {5, 0}, {6, 0}, {14, 0}, {8, 1}, {18, 1},
      {19, 0}}},
    {30, 121, 46, 8, {{1, 1}, {2, 0}, {3, 4.75}, {4, 30}, {5, 0}, {6, 0}, {14, 0}, {8, 0}}},
    {31, 121, 67, 13,
     {{1, 3}, {16, 0.5}, {2, 1}, {3, 6}, {4, 12}, {5, 0}, {6, 0}, {7, 0.5}, {14, 1}, {15, 0.4},
      {8, 1}, {18, 2}, {19, 0}}},
};

constexpr double kPanelX = 120.0;
constexpr double kButtonWidth = 100.0;
constexpr double kButtonHeight = 20.0;

bool presetMatches(const TKelvoEffect& fx, const Preset& preset) {
  for (int32_t i = 0; i < preset.count; ++i) {
    if (!sliderIs(fx, preset.values[i].slider, preset.values[i].value)) return false;
  }
  return true;
}

}  // namespace

void drawPresetButtons(TKelvoEffect& fx) {
  EditorState& g = fx.g;
  g.panelX = kPanelX;
  g.panelY = 0.0;
  for (const Preset& preset : kPresets) {
    setColor(g, 1.0, 1.0, 1.0, 1.0);
    blitAt(fx, preset.image, preset.x, preset.y);

    // The boxes are 101 wide and leave x = 120 to neither column.
    const bool leftColumn = preset.x < kPanelX;
    const double boxLeft = leftColumn ? g.panelX - 101.0 : g.panelX + 1.0;
    const double boxRight = leftColumn ? g.panelX : g.panelX + 101.0;
    const bool hovered = pointerIn(g, boxLeft, preset.y, boxRight, preset.y + kButtonHeight);

    if (hovered && leftClick(g)) {
      for (int32_t i = 0; i < preset.count; ++i) {
        setSlider(fx, preset.values[i].slider, preset.values[i].value);
      }
    }
    if (presetMatches(fx, preset)) {
      setColor(g, 0.8, 0.5, 0.3, 0.5);
      fx.gfxRect(preset.x, preset.y, kButtonWidth, kButtonHeight);
    }
    if (hovered) {
      setColor(g, 1.0, 0.5, 0.0, 0.2);
      fx.gfxRect(preset.x, preset.y, kButtonWidth, kButtonHeight);
    }
  }
}
