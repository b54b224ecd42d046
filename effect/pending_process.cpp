// Placeholder until the processing sections land.
#include "effect/kelvo_effect.h"

void TKelvoEffect::doSlider() {}
void TKelvoEffect::doBlock() {}
void TKelvoEffect::doSample() {}
void TKelvoEffect::doInit() {}
