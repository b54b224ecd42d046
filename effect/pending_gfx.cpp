// Placeholder until the editor's drawing lands.
#include "effect/kelvo_effect.h"

// Nothing is drawn: doGfx leaves the editor state alone, and each primitive ignores its arguments
// and answers 0.
void TKelvoEffect::doGfx() {}
double TKelvoEffect::gfxDrawStr(double) { return 0.0; }
double TKelvoEffect::gfxDrawNumber(double, double) { return 0.0; }
double TKelvoEffect::gfxBlit(double, double, double, double, double) { return 0.0; }
double TKelvoEffect::gfxLine(double, double, double, double, double) { return 0.0; }
double TKelvoEffect::gfxRect(double, double, double, double) { return 0.0; }
