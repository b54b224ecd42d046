// Script variables of the editor (all 64-bit floats, zeroed by open).
#pragma once

struct EditorState {
  // Drawing colour, fractions of 1; every primitive converts it afresh.
  double colorRed;
  double colorGreen;
  double colorBlue;
  double colorAlpha;

  // The mouse as the frame saw it at its start; every hit test reads these.
  double frameMouseButtons;
  double frameMouseX;
  double frameMouseY;

  // Origin of the section being drawn.
  double panelX;
  double panelY;

  // 1 from the frame in which a toggle acted until a frame with no button held.
  double clickLatch;

  // The logo's veil: phase in radians and this frame's opacity.
  double pulsePhase;
  double pulseAlpha;
};
