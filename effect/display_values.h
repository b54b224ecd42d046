// The values that only the editor reads: the four meters and the two gain
// displays in the script's decibels. The frames keep what they need (the
// peak envelopes, and each channel's last gain above 1 and below 1); the
// block's end works the values out once from what its last frames left, so
// that between blocks they hold the bits that working them out in every
// frame would have left. Nothing in the audio path reads them.
#pragma once

#include "effect/effect_state.h"

// Frame step 18: notes the frame's gains for the displays.
void noteDisplayGains(EffectState& s);

// At the end of a block in which frames ran: the meters' and the gain
// displays' decibel values.
void updateDisplayValues(EffectState& s);
