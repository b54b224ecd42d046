// Placeholder until the asymmetry tracker and AutoEQ stages land.
#include "effect/kelvo_effect.h"

void TKelvoEffect::trackerInit() {}
void TKelvoEffect::trackerFrame() {}
void TKelvoEffect::autoEqInit() {}
void TKelvoEffect::autoEqFrame() {}
