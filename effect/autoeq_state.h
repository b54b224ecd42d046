// Script variables of the AutoEQ stage (all 64-bit floats, zeroed by open).
#pragma once

struct AutoEqState {
  double speed;
};
