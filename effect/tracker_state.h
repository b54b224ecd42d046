// Script variables of the asymmetry tracker (all 64-bit floats, zeroed by open).
#pragma once

struct TrackerState {
  double angle;
};
