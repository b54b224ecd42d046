// Script variables of the editor (all 64-bit floats, zeroed by open).
#pragma once

struct EditorState {
  double colorRed;
  double colorGreen;
  double colorBlue;
  double colorAlpha;
};
