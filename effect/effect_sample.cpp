// The per-sample section: one frame through the whole chain, stage by stage.
#include "effect/display_values.h"
#include "effect/host_values.h"
#include "effect/kelvo_effect.h"
#include "effect/sanitiser.h"
#include "effect/script_clock.h"
#include "effect/stage_glue.h"
#include "effect/stage_input.h"
#include "effect/stage_output.h"

namespace {

// Steps 2 to 5: the switches of this frame, taken from the sliders.
void takeSwitches(EffectState& s, double* sliders) {
  const double mode = sliders[1];
  if (scriptEquals(mode, 1.0)) {
    s.stereoLink = 1.0;
    s.midSide = 0.0;
  }
  if (scriptEquals(mode, 2.0)) {
    s.stereoLink = 0.0;
    s.midSide = 0.0;
  }
  if (scriptEquals(mode, 3.0)) {
    s.stereoLink = 0.0;
    s.midSide = 1.0;
  }
  s.noiseOn = finiteOrZero(sliders[2]);
  runRelease(s, sliders);
  // The plain copies, watched: a slider holds whatever a chunk gave it.
  sanitised([&](auto& keep) {
    s.maxBoostDb = keep(sliders[4]);
    s.trackerOn = keep(sliders[5]);
    s.toneOn = keep(sliders[6]);
    sliders[12] = s.stereoLink;
    sliders[13] = s.midSide;
    s.slackOn = keep(sliders[14]);
    s.autoEqOn = keep(sliders[8]);
    s.autoEqSpeed = keep(sliders[18]);
    s.autoEqSlope = keep(sliders[19]);
    s.loudnessOn = keep(sliders[40]);
  });
  s.displayDirty = 1.0;
}

}  // namespace

void TKelvoEffect::doSample() {
  copyHostValues(s);
  takeSwitches(s, sliderValues);

  storePair(s.chainL, s.chainR, finiteOrZero(loadPair(sampleValues)));
  runInputStage(s, calendarSeconds);
  encodeMidSide(s);

  trackerFrame();  // writes slider 11
  autoEqFrame();
  runGlue(s, sliderValues);

  decodeMidSide(s, sliderValues);
  runStereoRatio(s, sliderValues);
  runOutputStage(s, calendarSeconds);

  sampleValues[0] = s.chainL;
  sampleValues[1] = s.chainR;
  noteDisplayGains(s);
}
