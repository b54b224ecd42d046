// Placeholder until the description, open and state sections land.
#include "effect/kelvo_effect.h"

TKelvoEffect::TKelvoEffect() : s(), g() {}
void TKelvoEffect::doOpen() { TKelvo::doOpen(); }
void TKelvoEffect::doSerialize() {}
TKelvo* kelvoCreateEffect() { return new TKelvoEffect(); }
