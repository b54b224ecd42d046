// The glue stage: the automatic gain from the spread of each channel's
// envelope trackers, the skew removal, the slow averaging and the output gain.
#pragma once

#include "effect/effect_state.h"

// Frame step 4: slider 3 to the release exponent and coefficient (slider 3 is
// put back into 1 to 10).
void runRelease(EffectState& s, double* sliders);

// Frame step 13, on chainL and chainR (sliders 9, 10 and 20 to 27 written).
void runGlue(EffectState& s, double* sliders);
