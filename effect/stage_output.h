// The end of the frame: loudness, DC blocker, noise floor, output meters and
// CLIP lamps, and the ceiling.
#pragma once

#include "effect/effect_state.h"
#include "effect/script_clock.h"

// Frame step 16, on chainL and chainR.
void runOutputStage(EffectState& s, ScriptClock now);

// The noise floor's generator: the next integer of 0 to 32767, uniformly
// distributed. Each instance keeps its own state, so instances share nothing
// and the audio thread takes no lock.
int32_t nextNoiseInteger(double& seed);
