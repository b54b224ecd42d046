// The front of the frame: the test tone, the input meters and HOT lamps, and
// the mid/side coding with the stereo ratio around the middle stages.
#pragma once

#include "effect/effect_state.h"
#include "effect/script_clock.h"

// Tone (when on), input meters and HOT lamps, on chainL and chainR.
void runInputStage(EffectState& s, ScriptClock now);

// Left/right to mid/side when the mode is mid/side.
void encodeMidSide(EffectState& s);

// Mid/side back to left/right with slider 16 as the side amount.
void decodeMidSide(EffectState& s, double* sliders);

// Sum and difference envelopes of the decoded pair and their smoothed ratio
// (sliders 28, 29, 31, 32).
void runStereoRatio(EffectState& s, double* sliders);
